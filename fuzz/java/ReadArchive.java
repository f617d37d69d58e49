import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Enumeration;
import java.util.zip.CRC32;
import java.util.zip.GZIPInputStream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipInputStream;

/**
 * Reads the file that its argument names as a zip archive, through ZipFile and through
 * ZipInputStream, and as a gzip stream: every entry's fields and contents, until the reader fails.
 */
public class ReadArchive {
    /** More than this many bytes of one stream are not read. */
    private static final int MAX_BYTES = 1 << 20;

    public static void main(String[] args) {
        String path = args[0];
        try {
            readThroughZipFile(path);
        } catch (Throwable e) {
            // Any exception is the archive's answer; only a crash of the machine is a finding.
        }
        try {
            readThroughZipStream(path);
        } catch (Throwable e) {
        }
        try {
            InputStream in = new GZIPInputStream(new FileInputStream(path));
            drain(in);
            in.close();
        } catch (Throwable e) {
        }
    }

    private static void readThroughZipFile(String path) throws IOException {
        ZipFile zip = new ZipFile(path);
        try {
            for (Enumeration e = zip.entries(); e.hasMoreElements();) {
                ZipEntry entry = (ZipEntry) e.nextElement();
                describe(entry);
                zip.getEntry(entry.getName());
                InputStream in = zip.getInputStream(entry);
                try {
                    drain(in);
                } finally {
                    in.close();
                }
            }
        } finally {
            zip.close();
        }
    }

    private static void readThroughZipStream(String path) throws IOException {
        ZipInputStream in = new ZipInputStream(new FileInputStream(path));
        try {
            ZipEntry entry;
            while ((entry = in.getNextEntry()) != null) {
                drain(in);
                describe(entry);
                in.closeEntry();
            }
        } finally {
            in.close();
        }
    }

    private static void describe(ZipEntry entry) {
        entry.toString();
        entry.getSize();
        entry.getCompressedSize();
        entry.getCrc();
        entry.getTime();
        entry.getExtra();
        entry.getComment();
        entry.isDirectory();
        entry.hashCode();
    }

    private static void drain(InputStream in) throws IOException {
        byte[] buffer = new byte[4096];
        CRC32 crc = new CRC32();
        int total = 0;
        for (int read; total < MAX_BYTES && (read = in.read(buffer)) >= 0; total += read)
            crc.update(buffer, 0, read);
        in.available();
    }
}
