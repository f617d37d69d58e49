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
            System.arraycopy(context, 0, copy, 0, context.length);
            this.context = copy;
        }
    }
}
