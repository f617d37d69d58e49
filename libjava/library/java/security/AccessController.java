package java.security;

/**
 * Decides whether the code on the stack may do something: every protection domain of the frames
 * down to the newest privileged action must imply the permission. The natives walk the stack;
 * all decisions are made here and in AccessControlContext.
 */
public final class AccessController {
    private AccessController() {
    }

    public static Object doPrivileged(PrivilegedAction action) {
        return doPrivileged0(action, null, false);
    }

    public static Object doPrivileged(PrivilegedAction action, AccessControlContext context) {
        return doPrivileged0(action, context, false);
    }

    public static Object doPrivileged(PrivilegedExceptionAction action)
            throws PrivilegedActionException {
        return doPrivileged0(action, null, true);
    }

    public static Object doPrivileged(PrivilegedExceptionAction action,
            AccessControlContext context) throws PrivilegedActionException {
        return doPrivileged0(action, context, true);
    }

    /** The domains of the calling code, to be checked later or on another thread. */
    public static AccessControlContext getContext() {
        AccessControlContext context = getStackAccessControlContext();
        if (context == null)
            return new AccessControlContext(null, false, null);
        return context;
    }

    /** Throws AccessControlException unless the calling code holds the permission. */
    public static void checkPermission(Permission perm) throws AccessControlException {
        if (perm == null)
            throw new NullPointerException("permission can't be null");
        AccessControlContext stack = getStackAccessControlContext();
        if (stack != null)
            stack.checkPermission(perm);
        // A thread started by restricted code stays as restricted as its maker, unless its own
        // stack asserted a privilege.
        if (stack == null || !stack.isPrivileged()) {
            AccessControlContext inherited = getInheritedAccessControlContext();
            if (inherited != null)
                inherited.checkPermission(perm);
        }
    }

    /**
     * Runs the action's run method with the frames below it left out of checks, except for the
     * domain of the code that asked. exceptionAction says whether a checked exception is wrapped
     * in PrivilegedActionException.
     */
    private static native Object doPrivileged0(Object action, AccessControlContext context,
            boolean exceptionAction);

    /** Null when no frame down to the newest privileged one has a domain. */
    private static native AccessControlContext getStackAccessControlContext();

    private static native AccessControlContext getInheritedAccessControlContext();
}
