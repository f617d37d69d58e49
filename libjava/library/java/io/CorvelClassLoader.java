package java.io;

/**
 * The system class loader, installed at boot: it loads the classes of the class path after the
 * library's own, and finds the boot class path's class files for the library's loader.
 */
public class CorvelClassLoader extends ClassLoader {
    /** The class path's finders; the resource natives read this by name. */
    private static ResourceFinder[] finders;
    private static ResourceFinder[] bootFinders;

    private final long loaderValue;

    public CorvelClassLoader(String bootClassPath, String classPath, ClassLoader parent,
            long loaderValue) {
        super(parent);
        this.loaderValue = loaderValue;
        bootFinders = ResourceFinder.forClassPath(bootClassPath);
        finders = ResourceFinder.forClassPath(classPath);
    }

    /** Loading as ClassLoader does it: already loaded, the parent, then the class path. */
    protected native Class loadClass(String name, boolean resolve) throws ClassNotFoundException;

    protected Class findClass(String name) throws ClassNotFoundException {
        if (name == null)
            throw new ClassNotFoundException();
        String path = name.replace('.', '/') + ".class";
        byte[] data = find(finders, path);
        if (data == null)
            throw new ClassNotFoundException(name);
        return defineClass(name, data, 0, data.length);
    }

    public java.net.URL getResource(String name) {
        java.net.URL url = super.getResource(name);
        return url != null ? url : getSystemResource(name);
    }

    public InputStream getResourceAsStream(String name) {
        InputStream in = super.getResourceAsStream(name);
        if (in != null)
            return in;
        byte[] data = find(finders, name);
        return data == null ? null : new ByteArrayInputStream(data);
    }

    /** The class path's finders, in their order. */
    static ResourceFinder[] classPathFinders() {
        return finders;
    }

    /** The class file of a class of the boot class path, by internal name, or null. */
    static byte[] loadBCP(String name) {
        if (name == null)
            return null;
        return find(bootFinders, name + ".class");
    }

    /** The first entry of that path among the finders; a finder that fails counts as none. */
    private static byte[] find(ResourceFinder[] list, String path) {
        if (list == null)
            return null;
        for (int i = 0; i < list.length; i++) {
            try {
                byte[] data = list[i].getBytes(path);
                if (data != null)
                    return data;
            } catch (IOException e) {
                // The next entry of the path may have it.
            }
        }
        return null;
    }
}
