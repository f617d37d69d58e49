package java.lang.reflect;

/**
 * The base of Field, Method and Constructor: whether reflection skips the language's access
 * checks for this object. The natives read "override" by name.
 */
public class AccessibleObject {
    private boolean override;

    protected AccessibleObject() {
    }

    public boolean isAccessible() {
        return override;
    }

    /** Turning the checks off is a privilege that the security manager grants or refuses. */
    public void setAccessible(boolean flag) throws SecurityException {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkSecurityAccess("suppressAccessChecks");
        override = flag;
    }

    public static void setAccessible(AccessibleObject[] array, boolean flag)
            throws SecurityException {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkSecurityAccess("suppressAccessChecks");
        for (int i = 0; i < array.length; i++)
            array[i].override = flag;
    }
}
