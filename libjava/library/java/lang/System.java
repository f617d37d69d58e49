package java.lang;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.PrintStream;
import java.util.Properties;

/**
 * The standard streams, the system properties, the security manager and a few services of the
 * virtual machine. Boot sets the class up through init2 and init3; the natives write "in",
 * "out" and "err" by name, past their final.
 */
public final class System {
    private static Properties props;
    public static final InputStream in = nullInputStream();
    public static final PrintStream out = nullPrintStream();
    public static final PrintStream err = nullPrintStream();
    private static SecurityManager sm;

    /** How many properties the host answers by index. */
    private static final int HOST_PROPERTIES = 10;
    private static final int KEY = 0;
    private static final int VALUE = 1;
    private static final int STREAM_BUFFER = 128;

    private System() {
    }

    // The streams stay null until init2; these keep the compiler from folding them as constants.
    private static InputStream nullInputStream() {
        return null;
    }

    private static PrintStream nullPrintStream() {
        return null;
    }

    public static void setIn(InputStream s) {
        checkIO();
        setIn0(s);
    }

    public static void setOut(PrintStream s) {
        checkIO();
        setOut0(s);
    }

    public static void setErr(PrintStream s) {
        checkIO();
        setErr0(s);
    }

    private static void checkIO() {
        if (sm != null)
            sm.checkExec("setIO");
    }

    /** Installs a security manager once; a second cannot replace it. */
    public static synchronized void setSecurityManager(SecurityManager s) {
        if (sm != null)
            throw new SecurityException("SecurityManager already set");
        sm = s;
    }

    public static SecurityManager getSecurityManager() {
        return sm;
    }

    public static native long currentTimeMillis();

    public static native void arraycopy(Object src, int srcPos, Object dst, int dstPos, int length);

    public static native int identityHashCode(Object x);

    public static Properties getProperties() {
        if (sm != null)
            sm.checkPropertiesAccess();
        return props;
    }

    public static void setProperties(Properties p) {
        if (sm != null)
            sm.checkPropertiesAccess();
        if (p == null)
            p = hostProperties();
        props = p;
    }

    /** The property's value; null, as for every key, while boot has not made the properties. */
    public static String getProperty(String key) {
        return getProperty(key, null);
    }

    public static String getProperty(String key, String def) {
        if (sm != null)
            sm.checkPropertyAccess(key);
        Properties p = props;
        if (p == null)
            return def;
        return p.getProperty(key, def);
    }

    /** Sets a property; answers the value it had. */
    public static String setProperty(String key, String value) {
        if (sm != null)
            sm.checkPropertiesAccess();
        return (String) props.put(key, value);
    }

    /** The environment cannot be read here, as the language's later versions also say. */
    public static String getenv(String name) {
        throw new Error("getenv no longer supported, use properties and -D instead: " + name);
    }

    public static void exit(int status) {
        Runtime.getRuntime().exit(status);
    }

    public static void gc() {
        Runtime.getRuntime().gc();
    }

    public static void runFinalization() {
        Runtime.getRuntime().runFinalization();
    }

    public static void runFinalizersOnExit(boolean value) {
        Runtime.runFinalizersOnExit(value);
    }

    public static void load(String filename) {
        Runtime.getRuntime().load(filename);
    }

    public static void loadLibrary(String libname) {
        Runtime.getRuntime().loadLibrary(libname);
    }

    /** Boot: the properties from the host and from the options given, then the streams. */
    private static void init2(String[] definitions) {
        Properties p = hostProperties();
        for (int i = 0; i < definitions.length; i++) {
            String d = definitions[i];
            if (d == null)
                continue;
            int eq = d.indexOf('=');
            if (eq < 0)
                p.put(d, "");
            else
                p.put(d.substring(0, eq), d.substring(eq + 1));
        }
        props = p;
        setIn0(new BufferedInputStream(new FileInputStream(FileDescriptor.in)));
        setOut0(new PrintStream(
                new BufferedOutputStream(new FileOutputStream(FileDescriptor.out), STREAM_BUFFER),
                true));
        setErr0(new PrintStream(
                new BufferedOutputStream(new FileOutputStream(FileDescriptor.err), STREAM_BUFFER),
                true));
    }

    /**
     * Boot: installs the system class loader. The object boot hands over is a bare instance of
     * the configured class (or a FakeLoader when that class is missing); the loader itself is
     * made with its constructor by aSCL, and without one the library's loader serves.
     */
    private static void init3(ClassLoader configured) {
        ClassLoader system = ClassLoader.aSCL();
        if (system == null)
            system = ClassLoader.rom_cldr;
        ClassLoader.setSystemClassLoader(system);
        Thread.currentThread().setContextClassLoader0(system);
    }

    private static Properties hostProperties() {
        Properties p = new Properties();
        p.put("java.version", "1.1.8");
        p.put("java.vendor", "Brimlark");
        p.put("java.vendor.url", "http://localhost/");
        p.put("java.class.version", "45.3");
        p.put("java.class.path", "");
        p.put("os.name", "Windows CE");
        p.put("os.arch", "arm");
        p.put("os.version", "3.0");
        p.put("user.name", "");
        p.put("user.home", "\\");
        for (int i = 0; i < HOST_PROPERTIES; i++) {
            String[] pair = getProperty0(i);
            if (pair != null && pair[KEY] != null && pair[VALUE] != null)
                p.put(pair[KEY], pair[VALUE]);
        }
        return p;
    }

    /** Host property number index as {key, value}, or null past the last. */
    private static native String[] getProperty0(int index);

    private static native void setIn0(InputStream s);

    // The natives store into "out" and "err" whatever stream they are given.
    private static native void setOut0(OutputStream s);

    private static native void setErr0(OutputStream s);
}
