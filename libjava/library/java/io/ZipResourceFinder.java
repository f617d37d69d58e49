package java.io;

import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * A class path entry that is a zip or jar archive. The archive is opened when the class path is
 * read, at boot, and stays open: later look-ups, from any thread, read the open file without
 * asking the caller's security manager, as the directory finder does.
 */
class ZipResourceFinder extends ResourceFinder {
    private static final int READ_BLOCK = 4096;

    /** Null when the archive could not be read: it then holds nothing. */
    private ZipFile zip;
    /** The archive's name as the class path gives it. */
    private final String archive;

    ZipResourceFinder(String archive) {
        this.archive = archive;
        try {
            zip = new ZipFile(archive);
        } catch (IOException e) {
            zip = null;
        }
    }

    public byte[] getBytes(String path) throws IOException {
        if (zip == null || !isSafePath(path))
            return null;
        ZipEntry entry = zip.getEntry(path);
        if (entry == null || entry.isDirectory())
            return null;
        InputStream in = zip.getInputStream(entry);
        try {
            ByteArrayOutputStream collected = new ByteArrayOutputStream();
            byte[] block = new byte[READ_BLOCK];
            int n;
            while ((n = in.read(block, 0, block.length)) > 0)
                collected.write(block, 0, n);
            return collected.toByteArray();
        } finally {
            in.close();
        }
    }

    /**
     * The archive's name when it holds the entry, else null. The resource natives call this on
     * each archive of the class path, by name.
     */
    String hasEntry(String path) {
        if (zip == null || !isSafePath(path))
            return null;
        ZipEntry entry = zip.getEntry(path);
        return entry == null || entry.isDirectory() ? null : archive;
    }

    /** The bytes of an entry of the class path's archive of that name, or null. */
    static byte[] getByteArray(String archive, String path) throws IOException {
        ResourceFinder[] finders = CorvelClassLoader.classPathFinders();
        for (int i = 0; finders != null && i < finders.length; i++) {
            if (finders[i] instanceof ZipResourceFinder
                    && ((ZipResourceFinder) finders[i]).archive.equals(archive))
                return finders[i].getBytes(path);
        }
        return null;
    }
}
