package java.io;

/**
 * One entry of a class path: a place where class files and resources are found by their
 * '/'-separated path names.
 */
public abstract class ResourceFinder {
    protected ResourceFinder() {
    }

    /** The bytes of the named entry, or null when this entry has none. */
    public abstract byte[] getBytes(String path) throws IOException;

    public InputStream getInputStream(String path) throws IOException {
        byte[] data = getBytes(path);
        return data == null ? null : new ByteArrayInputStream(data);
    }

    /**
     * Whether a path may be looked up at all: relative, with '/' between its parts and no part
     * that climbs out of the class path entry.
     */
    static boolean isSafePath(String path) {
        if (path == null || path.length() == 0 || path.startsWith("/"))
            return false;
        if (path.indexOf('\\') >= 0 || path.indexOf(':') >= 0)
            return false;
        return !(path.equals("..") || path.startsWith("../") || path.endsWith("/..")
                || path.indexOf("/../") >= 0);
    }

    /** The finders of a class path whose entries are separated by ';'. */
    static ResourceFinder[] forClassPath(String classPath) {
        if (classPath == null)
            return new ResourceFinder[0];
        ResourceFinder[] found = new ResourceFinder[classPath.length() + 1];
        int n = 0;
        int start = 0;
        while (start <= classPath.length()) {
            int end = classPath.indexOf(';', start);
            if (end < 0)
                end = classPath.length();
            String entry = classPath.substring(start, end).trim();
            ResourceFinder f = forEntry(entry);
            if (f != null)
                found[n++] = f;
            start = end + 1;
        }
        ResourceFinder[] exact = new ResourceFinder[n];
        System.arraycopy(found, 0, exact, 0, n);
        return exact;
    }

    /** A finder for a zip or jar archive, by its name, or else for a directory. */
    private static ResourceFinder forEntry(String entry) {
        if (entry.length() == 0)
            return null;
        String lower = entry.toLowerCase();
        if (lower.endsWith(".jar") || lower.endsWith(".zip"))
            return new ZipResourceFinder(entry);
        return new DirectoryResourceFinder(entry);
    }
}
