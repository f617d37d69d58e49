import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;
import sun.tools.jar.JarVerifierStream;

/**
 * Archives read through the verifying stream: entries that match the digests of their manifest,
 * or that it gives no digest it knows, are read whole; a changed one raises at its end. The
 * digests are the published SHA-1 and MD5 of "abc".
 */
public class JarVerifying {
    static final String SHA1_OF_ABC = "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=";
    static final String MD5_OF_ABC = "kAFQmDzST7DWlj99KOF/cg==";
    // 72 bytes a line: the name goes on in a line that starts with a space.
    static final String LONG_NAME =
        "folder/a-name-long-enough-to-go-on-past-the-seventy-two-bytes-of-one-manifest-line.txt";

    static final String MANIFEST = "Manifest-Version: 1.0\r\n\r\n"
        + "Name: a.txt\r\nSHA1-Digest: " + SHA1_OF_ABC + "\r\n\r\n"
        + "Name: b.txt\nMD5-Digest: " + MD5_OF_ABC + "\n\n"
        + "Name: c.txt\r\nSHA-256-Digest: AAAA\r\n\r\n"
        + "Name: " + LONG_NAME.substring(0, 66) + "\r\n " + LONG_NAME.substring(66)
        + "\r\nSHA-Digest: " + SHA1_OF_ABC + "\r\n\r\n";

    static void put(ZipOutputStream out, String name, String text, boolean stored)
            throws IOException {
        byte[] bytes = text.getBytes();
        ZipEntry entry = new ZipEntry(name);
        if (stored) {
            CRC32 crc = new CRC32();
            crc.update(bytes);
            entry.setMethod(ZipEntry.STORED);
            entry.setSize(bytes.length);
            entry.setCrc(crc.getValue());
        }
        out.putNextEntry(entry);
        out.write(bytes);
        out.closeEntry();
    }

    /** An archive with the manifest first; the entries are name and text in turn. */
    static byte[] archive(String[] entries, boolean stored) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        ZipOutputStream out = new ZipOutputStream(bytes);
        put(out, "META-INF/MANIFEST.MF", MANIFEST, false);
        for (int i = 0; i < entries.length; i += 2)
            put(out, entries[i], entries[i + 1], stored);
        out.close();
        return bytes.toByteArray();
    }

    static void read(String title, byte[] archive) {
        System.out.println(title);
        JarVerifierStream in = new JarVerifierStream(new ByteArrayInputStream(archive));
        byte[] step = new byte[2];
        try {
            for (ZipEntry e = in.getNextEntry(); e != null; e = in.getNextEntry()) {
                int total = 0;
                for (int n = in.read(step); n >= 0; n = in.read(step))
                    total += n;
                System.out.println("  " + e.getName() + " " + total + " checked "
                    + in.isChecked(e.getName()));
            }
        } catch (IOException e) {
            System.out.println("  " + e);
        }
    }

    public static void main(String[] args) throws IOException {
        String[] good = {"a.txt", "abc", "b.txt", "abc", "c.txt", "anything", "d.txt", "unlisted",
            LONG_NAME, "abc"};
        read("good, deflated", archive(good, false));
        read("good, stored", archive(good, true));
        read("changed", archive(new String[] {"a.txt", "abc", "b.txt", "abd", "d.txt", "x"},
            false));
        read("changed, stored", archive(new String[] {LONG_NAME, "abC"}, true));
    }
}
