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

    ZipResourceFinder(String archive) {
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
}
