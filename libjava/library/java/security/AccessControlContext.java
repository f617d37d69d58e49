package java.security;

/**
 * The protection domains of the code on a stack, as the access controller gathers them. The
 * access-control natives make these objects and set their fields by name.
 */
public final class AccessControlContext {
    private ProtectionDomain[] context;
    private boolean isPrivileged;
    private AccessControlContext privilegedContext;

    public AccessControlContext(ProtectionDomain[] context) {
        if (context != null && context.length > 0) {
            ProtectionDomain[] copy = new ProtectionDomain[context.length];
            int n = 0;
            for (int i = 0; i < context.length; i++) {
                if (context[i] != null && !contains(copy, n, context[i]))
                    copy[n++] = context[i];
            }
            this.context = new ProtectionDomain[n];
            System.arraycopy(copy, 0, this.context, 0, n);
        }
    }

    AccessControlContext(ProtectionDomain[] context, boolean isPrivileged,
            AccessControlContext privilegedContext) {
        this.context = context;
        this.isPrivileged = isPrivileged;
        this.privilegedContext = privilegedContext;
    }

    private static boolean contains(ProtectionDomain[] domains, int count, ProtectionDomain pd) {
        for (int i = 0; i < count; i++) {
            if (domains[i] == pd)
                return true;
        }
        return false;
    }

    boolean isPrivileged() {
        return isPrivileged;
    }

    /**
     * Throws AccessControlException unless every domain implies the permission, and the context
     * that a privileged action was given does too.
     */
    public void checkPermission(Permission perm) throws AccessControlException {
        if (perm == null)
            throw new NullPointerException("permission can't be null");
        if (context != null) {
            for (int i = 0; i < context.length; i++) {
                if (context[i] != null && !context[i].implies(perm))
                    throw new AccessControlException("access denied " + perm, perm);
            }
        }
        if (privilegedContext != null)
            privilegedContext.checkPermission(perm);
    }

    public boolean equals(Object obj) {
        if (obj == this)
            return true;
        if (!(obj instanceof AccessControlContext))
            return false;
        AccessControlContext other = (AccessControlContext) obj;
        return sameDomains(context, other.context) && sameDomains(other.context, context);
    }

    private static boolean sameDomains(ProtectionDomain[] a, ProtectionDomain[] b) {
        int na = a == null ? 0 : a.length;
        int nb = b == null ? 0 : b.length;
        for (int i = 0; i < na; i++) {
            if (!contains(b, nb, a[i]))
                return false;
        }
        return true;
    }

    public int hashCode() {
        int h = 0;
        if (context != null) {
            for (int i = 0; i < context.length; i++)
                h ^= context[i].hashCode();
        }
        return h;
    }
}
