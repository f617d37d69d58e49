package java.lang;

import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URL;
import java.security.ProtectionDomain;
import java.util.Hashtable;
import jp.co.ombrel.lang.CLDR;
import sun.net.www.protocol.systemresource.SystemResourceManager;

/**
 * Loads classes: finds their bytes and defines them in the virtual machine through natives.
 *
 * This class heads the library's class chain and starts initialised: the virtual machine fills
 * "rom_cldr" and "sys_cldr" and the library loader's "impl" itself, so nothing here may depend on
 * a static initialiser. Loading delegates to the parent first, then to findClass.
 */
public abstract class ClassLoader {
    /** The native loader record behind this loader, made by setup0 (found by name). */
    private CLDR impl;
    private ClassLoader parent;
    private Hashtable resourceBundleCache;

    /** The loader of the library's own classes. */
    static ClassLoader rom_cldr;
    /** The loader of the class path, installed at boot; rom_cldr until then. */
    static ClassLoader sys_cldr;

    protected ClassLoader() {
        this(getSystemClassLoader());
    }

    protected ClassLoader(ClassLoader parent) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkCreateClassLoader();
        this.parent = parent;
        setup0();
    }

    public Class loadClass(String name) throws ClassNotFoundException {
        return loadClass(name, false);
    }

    protected synchronized Class loadClass(String name, boolean resolve)
            throws ClassNotFoundException {
        return classLoad(name, resolve);
    }

    /** Loading as this class does it, called also by loaders whose loadClass is native. */
    private Class classLoad(String name, boolean resolve) throws ClassNotFoundException {
        Class c = findLoadedClass(name);
        if (c == null) {
            ClassLoader up = parent != null ? parent : rom_cldr;
            if (up != this) {
                try {
                    c = up.loadClass(name, false);
                } catch (ClassNotFoundException e) {
                    c = null;
                }
            }
            if (c == null)
                c = findClass(name);
        }
        if (resolve)
            resolveClass(c);
        return c;
    }

    protected final Class defineClass(byte[] data, int offset, int length)
            throws ClassFormatError {
        return defineClass(null, data, offset, length);
    }

    protected final Class defineClass(String name, byte[] data, int offset, int length)
            throws ClassFormatError {
        if (data == null)
            throw new NullPointerException();
        if (offset < 0 || length < 0 || offset > data.length - length)
            throw new ArrayIndexOutOfBoundsException();
        // Classes of the core packages come only from the library, or code defined into them
        // would reach the library's package-private members.
        if (name != null && (name.startsWith("java.") || name.startsWith("java/")) && this != rom_cldr)
            throw new SecurityException("Prohibited package name: " + name);
        return defineClass0(name, data, offset, length);
    }

    /** Defines a class and gives it the protection domain of the code it came from. */
    protected final Class defineClass(String name, byte[] data, int offset, int length,
            ProtectionDomain domain) throws ClassFormatError {
        Class c = defineClass(name, data, offset, length);
        if (domain != null)
            c.setProtectionDomain0(domain);
        return c;
    }

    protected final native void resolveClass(Class c);

    protected final Class findSystemClass(String name) throws ClassNotFoundException {
        ClassLoader system = getSystemClassLoader();
        if (system == this)
            return rom_cldr.loadClass(name, false);
        return system.loadClass(name, false);
    }

    protected final native Class findLoadedClass(String name);

    protected final void setSigners(Class c, Object[] signers) {
        c.setSigners(signers);
    }

    /** Finds a class that the parent did not; this loader's own subclass says how. */
    protected native Class findClass(String name) throws ClassNotFoundException;

    public InputStream getResourceAsStream(String name) {
        if (parent != null && parent != this)
            return parent.getResourceAsStream(name);
        return null;
    }

    /** A resource of this loader; by default its parent's. */
    public URL getResource(String name) {
        if (parent != null && parent != this)
            return parent.getResource(name);
        return null;
    }

    /** A resource of the class path, as a "systemresource:" URL, or null. */
    public static final URL getSystemResource(String name) {
        String spec = SystemResourceManager.getResourceSpec(name);
        if (spec == null)
            return null;
        try {
            return new URL(spec);
        } catch (MalformedURLException e) {
            return null;
        }
    }

    public static final InputStream getSystemResourceAsStream(String name) {
        ClassLoader system = getSystemClassLoader();
        return system.getResourceAsStream(name);
    }

    public final ClassLoader getParent() {
        return parent;
    }

    public static ClassLoader getSystemClassLoader() {
        return sys_cldr;
    }

    /** The resource bundles this loader has loaded, kept by java.util.ResourceBundle. */
    final synchronized Object getResourceBundleCache() {
        if (resourceBundleCache == null)
            resourceBundleCache = new Hashtable();
        return resourceBundleCache;
    }

    /** Installs the system loader made at boot. */
    static void setSystemClassLoader(ClassLoader loader) {
        sys_cldr = loader;
    }

    /**
     * Boot's last step: loads the main class through the system loader and runs its main. What
     * main throws is reported here and then ends the thread, which sets the exit status.
     */
    private static void invokeMain(String className) throws Throwable {
        try {
            Class main = getSystemClassLoader().loadClass(className);
            invokeMain0(main, aAM());
        } catch (Throwable t) {
            t.printStackTrace();
            throw t;
        }
    }

    private native void setup0();

    private native Class defineClass0(String name, byte[] data, int offset, int length);

    /** Defines a class from native memory; the way in of the native interface. */
    private native Class defineClass1(long address, long length);

    private static native void invokeMain0(Class main, String[] args);

    /** A new system loader of the configured class, or null when there is none. */
    static native ClassLoader aSCL();

    /** The main class's arguments. */
    private static native String[] aAM();
}
