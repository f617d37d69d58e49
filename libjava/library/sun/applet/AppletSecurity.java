package sun.applet;

import java.io.File;
import java.io.FileDescriptor;
import java.io.IOException;
import java.lang.reflect.Member;
import java.net.InetAddress;
import java.net.UnknownHostException;

/**
 * The applet sandbox. Code of the class library and of the class path may do anything; while a
 * method of an applet's class runs anywhere on the stack, the applet may not leave the virtual
 * machine, start programs, make class loaders, turn access checks off, load native code, write or
 * delete files, read files other than those its loader grants, reach hosts other than its code
 * base's, listen for connections, touch threads and groups outside its own thread group, or reach
 * the host's own packages. Whatever loads an applet's classes decides which loaders are applets',
 * and what their code bases are, by overriding the protected queries.
 */
public class AppletSecurity extends SecurityManager {
    /** Packages that applets may neither reach nor define, with their sub-packages. */
    private static final String[] HOST_PACKAGES = {"com.corvel.", "jp.co.ombrel.", "sun."};
    /** Host packages that applets of the age use, and so may reach. */
    private static final String[] OPEN_HOST_PACKAGES = {"sun.audio."};
    /** Packages that only the class library defines. */
    private static final String[] LIBRARY_PACKAGES = {"java."};
    private static final String LOCAL_HOST = "localhost";
    /** The system properties that any applet may read. */
    private static final String[] OPEN_PROPERTIES = {
        "java.version", "java.vendor", "java.vendor.url", "java.class.version", "os.name",
        "os.arch", "os.version", "file.separator", "path.separator", "line.separator",
    };

    public AppletSecurity() {
    }

    /** Whether the loader defines applets' classes. None does here. */
    protected boolean isAppletLoader(ClassLoader loader) {
        return false;
    }

    /** The host of the applet's code base, lower-cased; null when it has none. */
    protected String codeBaseHost(ClassLoader applet) {
        return null;
    }

    /** Whether the applet's loader grants it the reading of that file. */
    protected boolean mayRead(ClassLoader applet, String file) {
        return false;
    }

    /** The thread group of the applet's threads; null when it has none of its own. */
    protected ThreadGroup appletThreadGroup(ClassLoader applet) {
        return null;
    }

    /** Whether the group is the applet's own or lies under it. */
    protected boolean inThreadGroup(ThreadGroup g) {
        ThreadGroup own = appletThreadGroup(currentAppletLoader());
        return own != null && g != null && own.parentOf(g);
    }

    /** Whether the thread runs in the applet's group or under it. */
    protected boolean inThreadGroup(Thread t) {
        return inThreadGroup(t.getThreadGroup());
    }

    /**
     * The group of a thread that an applet makes without naming one: the applet's own, also
     * where the applet's code runs on a thread of the host (a paint, an event), whose group the
     * applet may not touch.
     */
    public ThreadGroup getThreadGroup() {
        ClassLoader applet = currentAppletLoader();
        ThreadGroup own = applet == null ? null : appletThreadGroup(applet);
        ThreadGroup current = Thread.currentThread().getThreadGroup();
        return own == null || own.parentOf(current) ? current : own;
    }

    /** Whether the class is the applet loader's own reading of its code base, with its rights. */
    protected boolean isLoaderWork(Class c) {
        return false;
    }

    /**
     * The loader of the innermost applet class on the stack, or null when no applet calls: also
     * when the loader's own reading stands inside the applet's call.
     */
    protected ClassLoader currentAppletLoader() {
        Class[] context = getClassContext();
        for (int i = 0; i < context.length; i++) {
            if (context[i] == null)
                continue;
            if (isLoaderWork(context[i]))
                return null;
            ClassLoader loader = context[i].getClassLoader();
            if (loader != null && isAppletLoader(loader))
                return loader;
        }
        return null;
    }

    private boolean appletCalls() {
        return currentAppletLoader() != null;
    }

    private static SecurityException refused(String what) {
        return new SecurityException("applet may not " + what);
    }

    private void refuseApplets(String what) {
        if (appletCalls())
            throw refused(what);
    }

    private static boolean underAny(String name, String[] prefixes) {
        String dotted = name + ".";
        for (int i = 0; i < prefixes.length; i++) {
            if (dotted.startsWith(prefixes[i]))
                return true;
        }
        return false;
    }

    private static boolean isHostPackage(String pkg) {
        return underAny(pkg, HOST_PACKAGES) && !underAny(pkg, OPEN_HOST_PACKAGES);
    }

    public void checkCreateClassLoader() {
        refuseApplets("create a class loader");
    }

    public void checkAccess(Thread t) {
        if (appletCalls() && !inThreadGroup(t))
            throw refused("modify thread " + t.getName());
    }

    public void checkAccess(ThreadGroup g) {
        if (appletCalls() && !inThreadGroup(g))
            throw refused("modify thread group " + g.getName());
    }

    public void checkExit(int status) {
        refuseApplets("exit");
    }

    public void checkExec(String cmd) {
        refuseApplets("execute " + cmd);
    }

    public void checkLink(String lib) {
        refuseApplets("link " + lib);
    }

    public void checkRead(FileDescriptor fd) {
        refuseApplets("read a file descriptor");
    }

    /** The file is named as its canonical path, so that ".." cannot climb out of a grant. */
    public void checkRead(String file) {
        ClassLoader applet = currentAppletLoader();
        if (applet == null)
            return;
        String canonical = null;
        try {
            canonical = new File(file).getCanonicalPath();
        } catch (IOException e) {
            canonical = null;
        }
        if (canonical == null || !mayRead(applet, canonical))
            throw refused("read " + file);
    }

    public void checkRead(String file, Object context) {
        checkRead(file);
    }

    public void checkWrite(FileDescriptor fd) {
        refuseApplets("write a file descriptor");
    }

    public void checkWrite(String file) {
        refuseApplets("write " + file);
    }

    public void checkDelete(String file) {
        refuseApplets("delete " + file);
    }

    /** A URL without a host (a "file:" one) is on the local host. */
    public void checkConnect(String host, int port) {
        ClassLoader applet = currentAppletLoader();
        if (applet == null)
            return;
        String own = codeBaseHost(applet);
        String target = host == null || host.length() == 0 ? LOCAL_HOST : host;
        if (own == null || !(own.equalsIgnoreCase(target) || isAddressOf(own, target)))
            throw refused("connect to " + host + ":" + port);
    }

    /**
     * Whether target is written as one of the addresses of the host named own: a socket names
     * its peer by address. Only the code base's host is looked up, never the target's name,
     * whose answer its owner could change.
     */
    private static boolean isAddressOf(String own, String target) {
        if (!isDottedAddress(target))
            return false;
        InetAddress[] addresses;
        try {
            addresses = InetAddress.getAllByName(own);
        } catch (UnknownHostException e) {
            return false;
        }
        for (int i = 0; i < addresses.length; i++) {
            if (addresses[i].getHostAddress().equals(target))
                return true;
        }
        return false;
    }

    private static boolean isDottedAddress(String host) {
        for (int i = 0; i < host.length(); i++) {
            char c = host.charAt(i);
            if (c != '.' && (c < '0' || c > '9'))
                return false;
        }
        return host.length() > 0;
    }

    public void checkConnect(String host, int port, Object context) {
        checkConnect(host, port);
    }

    public void checkListen(int port) {
        refuseApplets("listen on port " + port);
    }

    public void checkAccept(String host, int port) {
        checkConnect(host, port);
    }

    public void checkPropertiesAccess() {
        refuseApplets("read the system properties");
    }

    public void checkPropertyAccess(String key) {
        if (!appletCalls())
            return;
        for (int i = 0; i < OPEN_PROPERTIES.length; i++) {
            if (OPEN_PROPERTIES[i].equals(key))
                return;
        }
        throw refused("read the property " + key);
    }

    /** Applets' windows are shown with a warning. */
    public boolean checkTopLevelWindow(Object window) {
        return !appletCalls();
    }

    public void checkPrintJobAccess() {
        refuseApplets("print");
    }

    public void checkSystemClipboardAccess() {
        refuseApplets("reach the clipboard");
    }

    public void checkAwtEventQueueAccess() {
        refuseApplets("reach the event queue");
    }

    /** Asked by applets' loaders alone, which load no class of the host's packages. */
    public void checkPackageAccess(String pkg) {
        if (isHostPackage(pkg))
            throw refused("reach " + pkg);
    }

    /** Asked by applets' loaders alone: only the class library defines classes of its own
     * packages and the host's. */
    public void checkPackageDefinition(String pkg) {
        if (isHostPackage(pkg) || underAny(pkg, LIBRARY_PACKAGES))
            throw refused("define classes of " + pkg);
    }

    public void checkSetFactory() {
        refuseApplets("set a factory");
    }

    /** Applets see the public members of any class, and all members of their own classes. */
    public void checkMemberAccess(Class clazz, int which) {
        ClassLoader applet = currentAppletLoader();
        if (applet != null && which != Member.PUBLIC && clazz.getClassLoader() != applet)
            throw refused("reach the declared members of " + clazz.getName());
    }

    public void checkSecurityAccess(String action) {
        refuseApplets("use " + action);
    }
}
