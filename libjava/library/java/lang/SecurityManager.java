package java.lang;

import java.io.FileDescriptor;
import java.security.AccessControlContext;
import java.security.AccessController;
import java.security.Permission;

/**
 * The policy of what code may do. This base class refuses every checked operation; a subclass
 * (the applet security manager) decides. Its helpers see the classes of the calling frames.
 */
public abstract class SecurityManager {
    protected boolean inCheck;

    protected SecurityManager() {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkCreateClassLoader();
    }

    public boolean getInCheck() {
        return inCheck;
    }

    /** The classes of the methods on the stack, the caller's first. */
    protected native Class[] getClassContext();

    /** The loader of the innermost frame whose class was not defined by the library. */
    protected ClassLoader currentClassLoader() {
        Class c = currentLoadedClass();
        return c == null ? null : c.getClassLoader();
    }

    /** The class of the innermost frame whose class was not defined by the library. */
    protected Class currentLoadedClass() {
        Class[] context = getClassContext0(this);
        for (int i = 0; i < context.length; i++) {
            if (context[i] != null && context[i].getClassLoader() != null)
                return context[i];
        }
        return null;
    }

    /** Not answered by this virtual machine: raises UnsupportedOperationException. */
    protected native int classDepth(String name);

    /** How many frames above the caller the first class not of the library runs, or -1. */
    protected int classLoaderDepth() {
        Class[] context = getClassContext0(this);
        for (int i = 0; i < context.length; i++) {
            if (context[i] != null && context[i].getClassLoader() != null)
                return i;
        }
        return -1;
    }

    protected boolean inClass(String name) {
        Class[] context = getClassContext0(this);
        for (int i = 0; i < context.length; i++) {
            if (context[i] != null && context[i].getName().equals(name))
                return true;
        }
        return false;
    }

    protected boolean inClassLoader() {
        return currentClassLoader() != null;
    }

    public Object getSecurityContext() {
        return null;
    }

    public ThreadGroup getThreadGroup() {
        return Thread.currentThread().getThreadGroup();
    }

    /** Throws SecurityException unless the code on the stack holds the permission. */
    public void checkPermission(Permission perm) {
        AccessController.checkPermission(perm);
    }

    /** The same against a context that getSecurityContext answered earlier. */
    public void checkPermission(Permission perm, Object context) {
        if (!(context instanceof AccessControlContext))
            throw new SecurityException();
        ((AccessControlContext) context).checkPermission(perm);
    }

    public void checkCreateClassLoader() {
        throw new SecurityException();
    }

    public void checkAccess(Thread t) {
        throw new SecurityException();
    }

    public void checkAccess(ThreadGroup g) {
        throw new SecurityException();
    }

    public void checkExit(int status) {
        throw new SecurityException();
    }

    public void checkExec(String cmd) {
        throw new SecurityException();
    }

    public void checkLink(String lib) {
        throw new SecurityException();
    }

    public void checkRead(FileDescriptor fd) {
        throw new SecurityException();
    }

    public void checkRead(String file) {
        throw new SecurityException();
    }

    public void checkRead(String file, Object context) {
        throw new SecurityException();
    }

    public void checkWrite(FileDescriptor fd) {
        throw new SecurityException();
    }

    public void checkWrite(String file) {
        throw new SecurityException();
    }

    public void checkDelete(String file) {
        throw new SecurityException();
    }

    public void checkConnect(String host, int port) {
        throw new SecurityException();
    }

    public void checkConnect(String host, int port, Object context) {
        throw new SecurityException();
    }

    public void checkListen(int port) {
        throw new SecurityException();
    }

    public void checkAccept(String host, int port) {
        throw new SecurityException();
    }

    public void checkMulticast(java.net.InetAddress maddr) {
        throw new SecurityException();
    }

    public void checkMulticast(java.net.InetAddress maddr, byte ttl) {
        throw new SecurityException();
    }

    public void checkPropertiesAccess() {
        throw new SecurityException();
    }

    public void checkPropertyAccess(String key) {
        throw new SecurityException();
    }

    public boolean checkTopLevelWindow(Object window) {
        return false;
    }

    public void checkPrintJobAccess() {
        throw new SecurityException();
    }

    public void checkSystemClipboardAccess() {
        throw new SecurityException();
    }

    public void checkAwtEventQueueAccess() {
        throw new SecurityException();
    }

    public void checkPackageAccess(String pkg) {
        throw new SecurityException();
    }

    public void checkPackageDefinition(String pkg) {
        throw new SecurityException();
    }

    public void checkSetFactory() {
        throw new SecurityException();
    }

    public void checkMemberAccess(Class clazz, int which) {
        throw new SecurityException();
    }

    public void checkSecurityAccess(String action) {
        throw new SecurityException();
    }

    /**
     * Serialization's look-up of a stream's class (its natives call this by name): through the
     * loader of `from`, or without one through the loader of the innermost frame whose class the
     * library did not define, else the library's.
     */
    private static Class loadClass(Class from, String name) throws ClassNotFoundException {
        ClassLoader loader = null;
        if (from != null) {
            loader = from.getClassLoader();
        } else {
            Class[] context = getClassContext0(null);
            for (int i = 0; i < context.length && loader == null; i++) {
                if (context[i] != null)
                    loader = context[i].getClassLoader();
            }
        }
        return Class.forName(name, false, loader);
    }

    /** The classes of the frames above the caller of the method that calls this. */
    private static native Class[] getClassContext0(SecurityManager sm);

    private native Class currentLoadedClass0();
}
