package java.lang;

/**
 * The Java object of the library's own loader. The virtual machine makes the one instance at
 * start-up, without a constructor; its classes are the image's and those of the boot class path.
 */
final class ROMClassLoader extends ClassLoader {
    private ROMClassLoader() {
        super(null);
    }

    protected synchronized Class loadClass(String name, boolean resolve)
            throws ClassNotFoundException {
        Class c = findLoadedClass(name);
        if (c == null) {
            byte[] data = gc(name.replace('.', '/'));
            if (data == null)
                throw new ClassNotFoundException(name);
            c = defineClass(name, data, 0, data.length);
        }
        if (resolve)
            resolveClass(c);
        return c;
    }

    protected Class findClass(String name) throws ClassNotFoundException {
        throw new ClassNotFoundException(name);
    }

    public java.io.InputStream getResourceAsStream(String name) {
        return null;
    }

    /** The bytes of a class file of the boot class path, by internal name, or null. */
    private static native byte[] gc(String name);
}
