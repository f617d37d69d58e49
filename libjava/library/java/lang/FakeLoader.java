package java.lang;

/**
 * What boot hands over when the configured class-loader class is missing from the library. It
 * is never constructed and has no native record, so it only forwards to the library's loader.
 */
final class FakeLoader extends ClassLoader {
    private FakeLoader() {
        super(null);
    }

    protected Class loadClass(String name, boolean resolve) throws ClassNotFoundException {
        return rom_cldr.loadClass(name, resolve);
    }

    protected Class findClass(String name) throws ClassNotFoundException {
        throw new ClassNotFoundException(name);
    }

    public java.io.InputStream getResourceAsStream(String name) {
        return null;
    }
}
