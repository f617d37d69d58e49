import java.io.BufferedReader;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStreamWriter;
import java.io.UnsupportedEncodingException;

/**
 * Each encoding of the file (lines "ENCODING<tab>text", in UTF-8): the bytes of its text, that
 * they decode to the text again, and that readers and writers give the same with their input
 * split at every byte and every char.
 */
public class Converters {
    /** Gives its bytes in two reads, split where asked. */
    static class TwoParts extends InputStream {
        private final byte[] bytes;
        private final int split;
        private int pos;

        TwoParts(byte[] bytes, int split) {
            this.bytes = bytes;
            this.split = split;
        }

        public int read() {
            return pos < bytes.length ? bytes[pos++] & 0xFF : -1;
        }

        public int read(byte[] b, int off, int len) {
            if (pos == bytes.length)
                return -1;
            int end = pos < split ? split : bytes.length;
            int n = Math.min(len, end - pos);
            System.arraycopy(bytes, pos, b, off, n);
            pos += n;
            return n;
        }
    }

    static String hex(byte[] b) {
        StringBuffer s = new StringBuffer();
        for (int i = 0; i < b.length; i++) {
            s.append(Character.forDigit((b[i] >> 4) & 0xF, 16));
            s.append(Character.forDigit(b[i] & 0xF, 16));
        }
        return s.toString();
    }

    static String readAll(InputStream in, String enc) throws IOException {
        InputStreamReader reader = new InputStreamReader(in, enc);
        StringBuffer s = new StringBuffer();
        char[] buf = new char[7];
        int n;
        while ((n = reader.read(buf, 0, buf.length)) > 0)
            s.append(buf, 0, n);
        return s.toString();
    }

    public static void main(String[] args) throws IOException {
        BufferedReader lines = new BufferedReader(
                new InputStreamReader(new FileInputStream(args[0]), "UTF8"));
        String line;
        while ((line = lines.readLine()) != null) {
            int tab = line.indexOf('\t');
            String enc = line.substring(0, tab);
            String text = line.substring(tab + 1);
            byte[] bytes = text.getBytes(enc);
            System.out.println(enc + " " + hex(bytes));
            int readerFailures = 0;
            for (int split = 0; split <= bytes.length; split++) {
                if (!readAll(new TwoParts(bytes, split), enc).equals(text))
                    readerFailures++;
            }
            int writerFailures = 0;
            for (int split = 0; split <= text.length(); split++) {
                ByteArrayOutputStream sink = new ByteArrayOutputStream();
                OutputStreamWriter writer = new OutputStreamWriter(sink, enc);
                writer.write(text, 0, split);
                writer.flush();
                writer.write(text, split, text.length() - split);
                writer.close();
                if (!hex(sink.toByteArray()).equals(hex(bytes)))
                    writerFailures++;
            }
            System.out.println(enc + " decodes back " + new String(bytes, enc).equals(text)
                    + ", split reads failed " + readerFailures + ", split writes failed "
                    + writerFailures + ", whole read "
                    + readAll(new ByteArrayInputStream(bytes), enc).equals(text));
        }
        String[] refused = {"EBCDIC-NOSUCH", "SJIS2", ""};
        for (int i = 0; i < refused.length; i++) {
            try {
                "x".getBytes(refused[i]);
                System.out.println("accepted " + refused[i]);
            } catch (UnsupportedEncodingException e) {
                System.out.println("refused \"" + refused[i] + "\"");
            }
            try {
                new InputStreamReader(new ByteArrayInputStream(new byte[0]), refused[i]);
                System.out.println("reader accepted " + refused[i]);
            } catch (UnsupportedEncodingException e) {
                System.out.println("reader refused \"" + refused[i] + "\"");
            }
        }
        byte[] broken = {(byte) 0x82, (byte) 0xa0, 'a', (byte) 0x82};
        System.out.println("malformed SJIS " + hex(new String(broken, "SJIS").getBytes("UTF8")));
        byte[] brokenUtf = {'a', (byte) 0xe6, (byte) 0x97, 'b', (byte) 0xff};
        System.out.println("malformed UTF8 " + hex(new String(brokenUtf, "UTF8").getBytes("UTF8")));
        System.out.println("unmappable " + hex("a\u4e02b\u00e9".getBytes("SJIS")));
    }
}
