import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Enumeration;
import java.util.zip.CRC32;
import java.util.zip.GZIPInputStream;
import java.util.zip.GZIPOutputStream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipInputStream;
import java.util.zip.ZipOutputStream;

/**
 * Reads and writes zip and gzip archives in a folder:
 *   read DIR      lists DIR's zip.zip, streamed.zip and text.gz, made by other programs
 *   write DIR     writes ours.zip and ours.gz
 *   ours DIR      lists ours.zip and ours.gz
 *   damaged DIR   reads cut and damaged copies of zip.zip and text.gz
 */
public class ZipArchives {
    /** The time of every entry written: 2002-03-04 05:06:08 UTC. */
    static final long TIME = 1015218368000L;

    public static void main(String[] args) throws IOException {
        String mode = args[0];
        File dir = new File(args[1]);
        if (mode.equals("read")) {
            listFile(new File(dir, "zip.zip"), false);
            listStream(new File(dir, "zip.zip"));
            listStream(new File(dir, "streamed.zip"));
            listGzip(new File(dir, "text.gz"));
        } else if (mode.equals("write")) {
            writeZip(new File(dir, "ours.zip"));
            writeGzip(new File(dir, "ours.gz"));
        } else if (mode.equals("ours")) {
            listFile(new File(dir, "ours.zip"), true);
            listStream(new File(dir, "ours.zip"));
            listGzip(new File(dir, "ours.gz"));
        } else if (mode.equals("damaged")) {
            damaged(readAll(new FileInputStream(new File(dir, "zip.zip"))),
                    readAll(new FileInputStream(new File(dir, "text.gz"))), dir);
        }
    }

    /** 4096 bytes that do not compress. */
    static byte[] noise() {
        byte[] b = new byte[4096];
        int x = 12345;
        for (int i = 0; i < b.length; i++) {
            x = x * 1103515245 + 12345;
            b[i] = (byte) (x >>> 23);
        }
        return b;
    }

    static byte[] lines() {
        StringBuffer s = new StringBuffer();
        for (int i = 0; i < 1000; i++)
            s.append("line ").append(i).append('\n');
        return s.toString().getBytes();
    }

    static void listFile(File file, boolean withTimes) throws IOException {
        ZipFile zip = new ZipFile(file);
        System.out.println("ZipFile " + file.getName());
        for (Enumeration e = zip.entries(); e.hasMoreElements();) {
            ZipEntry entry = (ZipEntry) e.nextElement();
            InputStream in = zip.getInputStream(entry);
            System.out.println("  " + describe(entry) + " " + summary(readAll(in))
                               + (withTimes ? " time " + entry.getTime() : "")
                               + (entry.getComment() != null ? " comment " + entry.getComment() : ""));
        }
        System.out.println("  looked up: " + zip.getEntry("text.txt") + " " + zip.getEntry("none"));
        zip.close();
    }

    static void listStream(File file) throws IOException {
        ZipInputStream in = new ZipInputStream(new FileInputStream(file));
        System.out.println("ZipInputStream " + file.getName());
        ZipEntry entry;
        while ((entry = in.getNextEntry()) != null) {
            byte[] data = readAll(in);
            System.out.println("  " + describe(entry) + " " + summary(data));
        }
        in.close();
    }

    static void listGzip(File file) throws IOException {
        GZIPInputStream in = new GZIPInputStream(new FileInputStream(file));
        System.out.println("GZIPInputStream " + file.getName() + " " + summary(readAll(in)));
    }

    static String describe(ZipEntry e) {
        return e.getName() + " method " + e.getMethod() + " size " + e.getSize() + " crc "
            + Long.toHexString(e.getCrc()) + (e.isDirectory() ? " directory" : "");
    }

    /** The data's length and CRC-32 as read, which must agree with the entry's. */
    static String summary(byte[] data) {
        CRC32 crc = new CRC32();
        crc.update(data, 0, data.length);
        return "read " + data.length + " crc " + Long.toHexString(crc.getValue());
    }

    static byte[] readAll(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] b = new byte[1000];
        int n;
        while ((n = in.read(b, 0, b.length)) != -1)
            out.write(b, 0, n);
        return out.toByteArray();
    }

    static void writeZip(File file) throws IOException {
        ZipOutputStream out = new ZipOutputStream(new FileOutputStream(file));
        out.setComment("written by ZipArchives");
        byte[] text = lines();
        ZipEntry e = new ZipEntry("text.txt");
        e.setTime(TIME);
        out.putNextEntry(e);
        out.write(text, 0, text.length);
        byte[] noise = noise();
        CRC32 crc = new CRC32();
        crc.update(noise, 0, noise.length);
        e = new ZipEntry("noise.bin");
        e.setTime(TIME);
        e.setMethod(ZipEntry.STORED);
        e.setSize(noise.length);
        e.setCrc(crc.getValue());
        e.setComment("stored as it is");
        out.putNextEntry(e);
        out.write(noise, 0, noise.length);
        e = new ZipEntry("folder/");
        e.setTime(TIME);
        out.putNextEntry(e);
        e = new ZipEntry("folder/best.txt");
        e.setTime(TIME + 2000);
        out.setLevel(9);
        out.putNextEntry(e);
        for (int i = 0; i < 3; i++)
            out.write(text, 0, text.length);
        out.close();
    }

    static void writeGzip(File file) throws IOException {
        GZIPOutputStream out = new GZIPOutputStream(new FileOutputStream(file));
        byte[] text = lines();
        for (int i = 0; i < text.length; i += 777)
            out.write(text, i, Math.min(777, text.length - i));
        out.close();
    }

    static void damaged(byte[] zip, byte[] gzip, File dir) throws IOException {
        File cut = new File(dir, "cut.zip");
        write(cut, zip, zip.length / 2);
        tryZipFile("zip cut in half", cut);
        tryZipStream("zip cut in half", cut, zip.length / 2);
        write(cut, zip, zip.length - 10);
        tryZipFile("zip without the end of its end record", cut);
        byte[] bad = copy(zip);
        // The first entry's data starts after its local header, name and extra field.
        int data = 30 + (zip[26] & 0xff) + (zip[28] & 0xff);
        for (int i = 0; i < 16; i++)
            bad[data + 3 + i] ^= (byte) 0x55;
        write(cut, bad, bad.length);
        tryZipFile("zip with damaged data", cut);
        tryZipStream("zip with damaged data", cut, bad.length);
        bad = copy(zip);
        bad[14] ^= 1;
        write(cut, bad, bad.length);
        tryZipStream("zip with a wrong checksum", cut, bad.length);
        tryGzip("gzip cut in half", copyOf(gzip, gzip.length / 2));
        bad = copy(gzip);
        bad[gzip.length - 8] ^= 1;
        tryGzip("gzip with a wrong checksum", bad);
        bad = copy(gzip);
        bad[0] = 'P';
        tryGzip("not gzip", bad);
        cut.delete();
    }

    static void tryZipFile(String what, File file) {
        try {
            ZipFile zip = new ZipFile(file);
            for (Enumeration e = zip.entries(); e.hasMoreElements();)
                readAll(zip.getInputStream((ZipEntry) e.nextElement()));
            zip.close();
            System.out.println(what + ": ZipFile read it");
        } catch (IOException e) {
            System.out.println(what + ": ZipFile " + e.getClass().getName());
        }
    }

    static void tryZipStream(String what, File file, int length) {
        try {
            ZipInputStream in = new ZipInputStream(new FileInputStream(file));
            while (in.getNextEntry() != null)
                readAll(in);
            System.out.println(what + ": ZipInputStream read it");
        } catch (IOException e) {
            System.out.println(what + ": ZipInputStream " + e.getClass().getName());
        }
    }

    static void tryGzip(String what, byte[] bytes) {
        try {
            readAll(new GZIPInputStream(new ByteArrayInputStream(bytes)));
            System.out.println(what + ": read it");
        } catch (IOException e) {
            System.out.println(what + ": " + e.getClass().getName());
        }
    }

    static byte[] copy(byte[] b) {
        return copyOf(b, b.length);
    }

    static byte[] copyOf(byte[] b, int length) {
        byte[] c = new byte[length];
        System.arraycopy(b, 0, c, 0, length);
        return c;
    }

    static void write(File file, byte[] b, int length) throws IOException {
        FileOutputStream out = new FileOutputStream(file);
        out.write(b, 0, length);
        out.close();
    }
}
