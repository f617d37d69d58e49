package java.security;

/**
 * What code from each source may do. The installed policy gives the permissions of the domains
 * that secure class loaders make; without one, code from anywhere gets none. Reading or changing
 * the policy is the security manager's security action "getPolicy" or "setPolicy".
 */
public abstract class Policy {
    private static Policy policy;

    public Policy() {
    }

    public static Policy getPolicy() {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkSecurityAccess("getPolicy");
        return installed();
    }

    static synchronized Policy installed() {
        if (policy == null)
            policy = new Empty();
        return policy;
    }

    public static void setPolicy(Policy p) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkSecurityAccess("setPolicy");
        synchronized (Policy.class) {
            policy = p;
        }
    }

    public abstract PermissionCollection getPermissions(CodeSource codesource);

    public abstract void refresh();

    /** The policy in force until another is set: no permission for any code. */
    private static final class Empty extends Policy {
        public PermissionCollection getPermissions(CodeSource codesource) {
            return new Permissions();
        }

        public void refresh() {
        }
    }
}
