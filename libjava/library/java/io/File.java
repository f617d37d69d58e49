package java.io;

/**
 * The name of a file or directory of the device, and the queries and changes on it that the
 * file layer offers. Paths use the device's separator; '/' is taken for it too. Every query
 * asks the security manager first.
 */
public class File implements java.io.Serializable {
    private static final long serialVersionUID = 301077366599181567L;

    // The natives read "path" by name.
    private String path;

    public static final String separator = property("file.separator", "\\");
    public static final char separatorChar = separator.charAt(0);
    public static final String pathSeparator = property("path.separator", ";");
    public static final char pathSeparatorChar = pathSeparator.charAt(0);

    private static String property(String key, String fallback) {
        String v = null;
        try {
            v = System.getProperty(key);
        } catch (SecurityException e) {
            v = null;
        }
        return v == null || v.length() == 0 ? fallback : v;
    }

    public File(String path) {
        if (path == null)
            throw new NullPointerException();
        this.path = normalize(path);
    }

    /** The name within the directory dir, or the name alone when dir is null. */
    public File(String dir, String name) {
        this(dir == null ? name : join(dir, name));
    }

    public File(File dir, String name) {
        this(dir == null ? null : dir.getPath(), name);
    }

    private static String join(String dir, String name) {
        if (name == null)
            throw new NullPointerException();
        if (dir.length() == 0 || dir.endsWith(separator) || dir.endsWith("/"))
            return dir + name;
        return dir + separatorChar + name;
    }

    /** One separator character throughout, and no separator at the end but for the root. */
    private static String normalize(String p) {
        String s = p.replace('/', separatorChar);
        while (s.length() > 1 && s.charAt(s.length() - 1) == separatorChar)
            s = s.substring(0, s.length() - 1);
        return s;
    }

    /** What follows the last separator. */
    public String getName() {
        int sep = path.lastIndexOf(separatorChar);
        return path.substring(sep + 1);
    }

    public String getPath() {
        return path;
    }

    public String getAbsolutePath() {
        if (isAbsolute())
            return path;
        String dir = property("user.dir", separator);
        return join(dir, path);
    }

    /** The path without "." and ".." parts; IOException when it would climb above its root. */
    public String getCanonicalPath() throws IOException {
        return canonPath(path);
    }

    /** All but the name, or null when the path has no separator. */
    public String getParent() {
        int sep = path.lastIndexOf(separatorChar);
        if (sep < 0)
            return null;
        if (sep == 0)
            return path.length() > 1 ? separator : null;
        return path.substring(0, sep);
    }

    private void checkRead() {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkRead(path);
    }

    private void checkWrite() {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkWrite(path);
    }

    public boolean exists() {
        checkRead();
        return exists0();
    }

    public boolean canWrite() {
        checkWrite();
        return canWrite0();
    }

    public boolean canRead() {
        checkRead();
        return canRead0();
    }

    public boolean isFile() {
        checkRead();
        return isFile0();
    }

    public boolean isDirectory() {
        checkRead();
        return isDirectory0();
    }

    public native boolean isAbsolute();

    /** Milliseconds since 1970, 0 when the file does not exist. */
    public long lastModified() {
        checkRead();
        return lastModified0();
    }

    /** Bytes, 0 when the file does not exist. */
    public long length() {
        checkRead();
        return length0();
    }

    public boolean mkdir() {
        checkWrite();
        return mkdir0();
    }

    /** Makes the directory and every missing parent; false when any cannot be made. */
    public boolean mkdirs() {
        if (exists())
            return false;
        if (mkdir())
            return true;
        String parent = getParent();
        return parent != null && new File(parent).mkdirs() && mkdir();
    }

    public boolean renameTo(File dest) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null) {
            sm.checkWrite(path);
            sm.checkWrite(dest.path);
        }
        return renameTo0(dest);
    }

    /** Deletes a file or an empty directory. */
    public boolean delete() {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkDelete(path);
        if (isDirectory0())
            return rmdir0();
        return delete0();
    }

    /** The names in the directory, without "." and ".."; null when this is not a directory. */
    public String[] list() {
        checkRead();
        return list0();
    }

    public String[] list(FilenameFilter filter) {
        String[] names = list();
        if (names == null || filter == null)
            return names;
        String[] kept = new String[names.length];
        int n = 0;
        for (int i = 0; i < names.length; i++) {
            if (filter.accept(this, names[i]))
                kept[n++] = names[i];
        }
        String[] exact = new String[n];
        System.arraycopy(kept, 0, exact, 0, n);
        return exact;
    }

    /** Paths of the device compare without regard to case. */
    public int hashCode() {
        return path.toLowerCase().hashCode() ^ 1234321;
    }

    public boolean equals(Object obj) {
        return obj instanceof File && ((File) obj).path.equalsIgnoreCase(path);
    }

    public String toString() {
        return path;
    }

    private native boolean exists0();

    private native boolean canWrite0();

    private native boolean canRead0();

    private native boolean isFile0();

    private native boolean isDirectory0();

    private native long lastModified0();

    private native long length0();

    private native boolean mkdir0();

    private native boolean renameTo0(File dest);

    private native boolean delete0();

    private native boolean rmdir0();

    private native String[] list0();

    /** The canonical form of this File's own path; the argument is not read. */
    private native String canonPath(String ignored) throws IOException;

    // The separator goes with the path, so that a system with another one can put its own in.
    private synchronized void writeObject(ObjectOutputStream out) throws IOException {
        out.defaultWriteObject();
        out.writeChar(separatorChar);
    }

    private synchronized void readObject(ObjectInputStream in)
            throws IOException, ClassNotFoundException {
        in.defaultReadObject();
        char writtenSeparator = in.readChar();
        if (path == null)
            throw new InvalidObjectException("no path");
        path = normalize(path.replace(writtenSeparator, separatorChar));
    }
}
