import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Enumeration;
import java.util.zip.Adler32;
import java.util.zip.CRC32;
import java.util.zip.CheckedInputStream;
import java.util.zip.CheckedOutputStream;
import java.util.zip.DataFormatException;
import java.util.zip.Deflater;
import java.util.zip.DeflaterOutputStream;
import java.util.zip.Inflater;
import java.util.zip.InflaterInputStream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipException;
import java.util.zip.ZipFile;
import java.util.zip.ZipInputStream;
import java.util.zip.ZipOutputStream;

/**
 * Checksums, the deflater and inflater driven by hand, their streams, and an archive written to
 * and read from a file of the folder given as the argument. Compressed bytes depend on the
 * compressor's version, so only stored data and what comes back out are printed.
 */
public class UtilZip {
    static byte[] text(int copies) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < copies; i++)
            sb.append("The quick brown fox jumps over the lazy dog ").append(i % 7).append('\n');
        return sb.toString().getBytes();
    }

    static String hex(long value) {
        return Long.toHexString(value);
    }

    static void checksums() {
        String[] texts = {"", "a", "123456789", "Wikipedia", "The quick brown fox jumps over the lazy dog"};
        for (int i = 0; i < texts.length; i++) {
            CRC32 crc = new CRC32();
            Adler32 adler = new Adler32();
            byte[] b = texts[i].getBytes();
            crc.update(b);
            adler.update(b);
            CRC32 byBytes = new CRC32();
            Adler32 adlerBytes = new Adler32();
            for (int j = 0; j < b.length; j++) {
                byBytes.update(b[j]);
                adlerBytes.update(b[j] & 0xff);
            }
            System.out.println("checksum [" + texts[i] + "]: " + hex(crc.getValue()) + " "
                    + hex(adler.getValue()) + " " + (byBytes.getValue() == crc.getValue()) + " "
                    + (adlerBytes.getValue() == adler.getValue()));
        }
        byte[] big = text(5000);
        CRC32 parts = new CRC32();
        parts.update(big, 0, 1000);
        parts.update(big, 1000, big.length - 1000);
        Adler32 adler = new Adler32();
        adler.update(big, 0, big.length);
        System.out.println("long checksums: " + big.length + " " + hex(parts.getValue()) + " "
                + hex(adler.getValue()));
        parts.reset();
        adler.reset();
        System.out.println("reset: " + parts.getValue() + " " + adler.getValue());
        CRC32 high = new CRC32();
        high.update(0x1ff);
        CRC32 low = new CRC32();
        low.update(0xff);
        System.out.println("high bits ignored: " + (high.getValue() == low.getValue()));
        try {
            parts.update(big, big.length - 1, 2);
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("past the end: " + e.getClass().getName());
        }
    }

    static void byHand() throws DataFormatException {
        byte[] input = text(200);
        int[] levels = {Deflater.NO_COMPRESSION, Deflater.BEST_SPEED, Deflater.DEFAULT_COMPRESSION,
            Deflater.BEST_COMPRESSION};
        for (int l = 0; l < levels.length; l++) {
            for (int w = 0; w < 2; w++) {
                boolean nowrap = w == 1;
                Deflater d = new Deflater(levels[l], nowrap);
                d.setInput(input);
                d.finish();
                ByteArrayOutputStream packed = new ByteArrayOutputStream();
                byte[] chunk = new byte[100];
                int rounds = 0;
                while (!d.finished()) {
                    int n = d.deflate(chunk);
                    packed.write(chunk, 0, n);
                    rounds++;
                }
                byte[] bytes = packed.toByteArray();
                Inflater inf = new Inflater(nowrap);
                // A nowrap stream may need one more byte before it is known to have ended.
                byte[] fed = new byte[bytes.length + 1];
                System.arraycopy(bytes, 0, fed, 0, bytes.length);
                inf.setInput(fed, 0, nowrap ? fed.length : bytes.length);
                ByteArrayOutputStream unpacked = new ByteArrayOutputStream();
                byte[] small = new byte[77];
                while (!inf.finished()) {
                    int n = inf.inflate(small);
                    if (n == 0 && inf.needsInput())
                        break;
                    unpacked.write(small, 0, n);
                }
                boolean same = new String(unpacked.toByteArray()).equals(new String(input));
                System.out.println("level " + levels[l] + " nowrap " + nowrap + ": in "
                        + d.getTotalIn() + " smaller " + (bytes.length < input.length) + " back "
                        + same + " " + inf.getTotalOut() + " " + inf.finished() + " adler "
                        + hex(d.getAdler() & 0xffffffffL) + " " + hex(inf.getAdler() & 0xffffffffL)
                        + (levels[l] == Deflater.NO_COMPRESSION && !nowrap ? " rounds " + rounds : ""));
                d.end();
                inf.end();
            }
        }
        Deflater stored = new Deflater(Deflater.NO_COMPRESSION);
        stored.setInput("abc".getBytes());
        stored.finish();
        byte[] out = new byte[64];
        int n = stored.deflate(out);
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < n; i++)
            sb.append(' ').append(out[i] & 0xff);
        System.out.println("stored bytes:" + sb);

        byte[] dictionary = "lazy dog brown fox".getBytes();
        Deflater withDictionary = new Deflater();
        withDictionary.setDictionary(dictionary);
        withDictionary.setInput("the lazy dog and the brown fox".getBytes());
        withDictionary.finish();
        byte[] packed = new byte[200];
        int length = withDictionary.deflate(packed);
        Inflater needing = new Inflater();
        needing.setInput(packed, 0, length);
        byte[] back = new byte[100];
        int first = needing.inflate(back);
        boolean needs = needing.needsDictionary();
        int wanted = needing.getAdler();
        needing.setDictionary(dictionary);
        int m = needing.inflate(back);
        Adler32 ofDictionary = new Adler32();
        ofDictionary.update(dictionary);
        System.out.println("dictionary: " + first + " " + needs + " "
                + ((wanted & 0xffffffffL) == ofDictionary.getValue()) + " " + new String(back, 0, m)
                + " " + needing.finished() + " " + needing.getRemaining());

        Inflater bad = new Inflater();
        bad.setInput(new byte[] {0x78, (byte) 0x9c, (byte) 0xff, (byte) 0xff, 1, 2, 3});
        try {
            bad.inflate(new byte[10]);
            System.out.println("garbage: inflated");
        } catch (DataFormatException e) {
            System.out.println("garbage: " + e.getClass().getName());
        }
        Inflater header = new Inflater();
        header.setInput(new byte[] {0x12, 0x34});
        try {
            header.inflate(new byte[10]);
            System.out.println("bad header: inflated");
        } catch (DataFormatException e) {
            System.out.println("bad header: " + e.getClass().getName());
        }
        Inflater empty = new Inflater();
        System.out.println("fresh inflater: " + empty.needsInput() + " " + empty.finished() + " "
                + empty.inflate(new byte[4]) + " " + empty.getRemaining() + " " + empty.getAdler());
        Deflater fresh = new Deflater();
        System.out.println("fresh deflater: " + fresh.needsInput() + " " + fresh.finished() + " "
                + fresh.deflate(new byte[4]) + " " + fresh.getTotalIn());
        try {
            fresh.setLevel(10);
        } catch (IllegalArgumentException e) {
            System.out.println("bad level: " + e.getClass().getName());
        }
        try {
            fresh.setStrategy(5);
        } catch (IllegalArgumentException e) {
            System.out.println("bad strategy: " + e.getClass().getName());
        }
        try {
            fresh.setInput(new byte[2], 1, 2);
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("bad input range: " + e.getClass().getName());
        }
    }

    static byte[] readAll(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] chunk = new byte[33];
        for (int n; (n = in.read(chunk)) != -1;)
            out.write(chunk, 0, n);
        in.close();
        return out.toByteArray();
    }

    static void streams() throws IOException {
        byte[] input = text(300);
        ByteArrayOutputStream packed = new ByteArrayOutputStream();
        CheckedOutputStream checkedOut = new CheckedOutputStream(packed, new Adler32());
        DeflaterOutputStream out = new DeflaterOutputStream(checkedOut, new Deflater(9), 16);
        out.write(input, 0, 100);
        out.write(input[100]);
        out.write(input, 101, input.length - 101);
        out.close();
        byte[] bytes = packed.toByteArray();
        Adler32 adler = new Adler32();
        adler.update(bytes);
        System.out.println("checked out: " + (checkedOut.getChecksum().getValue() == adler.getValue()));
        CheckedInputStream checkedIn = new CheckedInputStream(
                new InflaterInputStream(new ByteArrayInputStream(bytes), new Inflater(), 5), new CRC32());
        byte[] back = readAll(checkedIn);
        CRC32 crc = new CRC32();
        crc.update(input);
        System.out.println("round trip: " + back.length + " " + new String(back).equals(new String(input))
                + " " + (checkedIn.getChecksum().getValue() == crc.getValue()) + " " + hex(crc.getValue()));
        InflaterInputStream skipping = new InflaterInputStream(new ByteArrayInputStream(bytes));
        System.out.println("skip: " + skipping.skip(50) + " " + (char) skipping.read() + " "
                + skipping.available());
        byte[] cut = new byte[bytes.length / 2];
        System.arraycopy(bytes, 0, cut, 0, cut.length);
        try {
            readAll(new InflaterInputStream(new ByteArrayInputStream(cut)));
            System.out.println("cut: read");
        } catch (IOException e) {
            System.out.println("cut: " + e.getClass().getName());
        }
    }

    static void archives(File folder) throws IOException {
        File file = new File(folder, "archive.zip");
        ZipOutputStream zip = new ZipOutputStream(new FileOutputStream(file));
        zip.setComment("made by UtilZip");
        byte[] body = text(40);
        ZipEntry deflated = new ZipEntry("docs/readme.txt");
        deflated.setComment("the text");
        deflated.setExtra(new byte[] {(byte) 0xfe, (byte) 0xca, 2, 0, 7, 8});
        zip.putNextEntry(deflated);
        zip.write(body);
        zip.closeEntry();
        ZipEntry folderEntry = new ZipEntry("docs/empty/");
        zip.putNextEntry(folderEntry);
        zip.closeEntry();
        ZipEntry stored = new ZipEntry("stored.bin");
        byte[] raw = {1, 2, 3, 4, 5};
        CRC32 crc = new CRC32();
        crc.update(raw);
        stored.setMethod(ZipEntry.STORED);
        stored.setSize(raw.length);
        stored.setCrc(crc.getValue());
        zip.putNextEntry(stored);
        zip.write(raw);
        zip.closeEntry();
        ZipEntry badStored = new ZipEntry("bad.bin");
        badStored.setMethod(ZipEntry.STORED);
        try {
            zip.putNextEntry(badStored);
        } catch (ZipException e) {
            System.out.println("stored without size: " + e.getClass().getName());
        }
        try {
            zip.putNextEntry(new ZipEntry("stored.bin"));
        } catch (ZipException e) {
            System.out.println("duplicate: " + e.getClass().getName());
        }
        zip.close();
        ZipOutputStream wrong = new ZipOutputStream(new ByteArrayOutputStream());
        ZipEntry wrongCrc = new ZipEntry("wrong.bin");
        wrongCrc.setMethod(ZipEntry.STORED);
        wrongCrc.setSize(1);
        wrongCrc.setCrc(0);
        wrong.putNextEntry(wrongCrc);
        wrong.write(9);
        try {
            wrong.closeEntry();
        } catch (ZipException e) {
            System.out.println("wrong crc: " + e.getClass().getName());
        }

        ZipInputStream in = new ZipInputStream(new FileInputStream(file));
        for (ZipEntry e; (e = in.getNextEntry()) != null;) {
            byte[] data = readAll(new NonClosing(in));
            System.out.println("streamed " + e.getName() + " " + e.getMethod() + " " + e.isDirectory()
                    + " " + data.length + " " + e.getSize() + " " + hex(e.getCrc()));
        }
        in.close();

        ZipFile archive = new ZipFile(file);
        System.out.println("archive " + archive.getName().endsWith("archive.zip"));
        for (Enumeration en = archive.entries(); en.hasMoreElements();) {
            ZipEntry e = (ZipEntry) en.nextElement();
            byte[] extra = e.getExtra();
            System.out.println("entry " + e + " " + e.getMethod() + " " + e.getSize() + " "
                    + (e.getCompressedSize() <= e.getSize() + 5) + " " + hex(e.getCrc()) + " "
                    + e.getComment() + " " + (extra == null ? -1 : extra.length));
        }
        ZipEntry readme = archive.getEntry("docs/readme.txt");
        byte[] again = readAll(archive.getInputStream(readme));
        System.out.println("read back " + new String(again).equals(new String(body)) + " "
                + archive.getEntry("missing") + " " + archive.getEntry("docs/empty/").isDirectory());
        archive.close();
        long time = 1700000000000L;
        ZipEntry timed = new ZipEntry("t");
        timed.setTime(time);
        System.out.println("time: " + (timed.getTime() == time) + " " + (Math.abs(timed.getTime() - time) < 2000)
                + " " + new ZipEntry("u").getTime() + " " + new ZipEntry("u").getSize());
        try {
            new ZipEntry("x").setSize(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("negative size: " + e.getClass().getName());
        }

        FileOutputStream junk = new FileOutputStream(file);
        junk.write("not an archive at all".getBytes());
        junk.close();
        try {
            new ZipFile(file);
            System.out.println("junk: opened");
        } catch (IOException e) {
            System.out.println("junk: " + (e instanceof ZipException));
        }
        file.delete();
    }

    /** Reads the current entry of a zip stream to its end without closing the stream. */
    static class NonClosing extends java.io.FilterInputStream {
        NonClosing(InputStream in) {
            super(in);
        }

        public void close() {
        }
    }

    public static void main(String[] args) throws Exception {
        checksums();
        byHand();
        streams();
        archives(new File(args[0]));
    }
}
