import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.LineNumberReader;
import java.io.OutputStreamWriter;
import java.io.StringReader;

/**
 * Where the streams of today answer otherwise than the published rules, what the rules give,
 * worked out by hand in IoRulesByHand.expected. A LineNumberReader counts line ends only, so a
 * last line without one adds nothing. ISO-2022-JP (RFC 1468) lacks accented letters and
 * half-width kana: each becomes "?", written in ASCII, so that a shift back comes before it
 * when it follows a Japanese character, and the bytes read back to the same text.
 */
public class IoRulesByHand {
    static String hex(byte[] bytes) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < bytes.length; i++) {
            String h = Integer.toHexString(bytes[i] & 0xff);
            sb.append(h.length() == 1 ? "0" + h : h);
        }
        return sb.toString();
    }

    static String visible(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 0x20 || c > 0x7e)
                sb.append("\\u").append(Integer.toHexString(c));
            else
                sb.append(c);
        }
        return sb.toString();
    }

    static void lineCounts() throws IOException {
        String[] texts = {"a\nb", "a\nb\n", "", "a\r\n\r", "last"};
        for (int i = 0; i < texts.length; i++) {
            LineNumberReader byLines = new LineNumberReader(new StringReader(texts[i]));
            while (byLines.readLine() != null) {
            }
            LineNumberReader byChars = new LineNumberReader(new StringReader(texts[i]));
            while (byChars.read() != -1) {
            }
            LineNumberReader bySkip = new LineNumberReader(new StringReader(texts[i]));
            bySkip.skip(100);
            System.out.println("lines of " + visible(texts[i]) + ": " + byLines.getLineNumber()
                    + " " + byChars.getLineNumber() + " " + bySkip.getLineNumber());
        }
    }

    static void substitutions() throws IOException {
        String[] texts = {"\u65e5\u00e9\u672c", "\u00e9\u65e5", "\u3042\uff71", "x\u00e9"};
        for (int i = 0; i < texts.length; i++) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            OutputStreamWriter w = new OutputStreamWriter(out, "ISO2022JP");
            w.write(texts[i]);
            w.close();
            byte[] bytes = out.toByteArray();
            InputStreamReader r = new InputStreamReader(new ByteArrayInputStream(bytes), "ISO2022JP");
            char[] back = new char[16];
            int n = r.read(back);
            System.out.println("ISO2022JP " + visible(texts[i]) + ": " + hex(bytes) + " "
                    + visible(new String(back, 0, n)) + " "
                    + visible(new String(texts[i].getBytes("ISO2022JP"), "ISO2022JP")));
        }
    }

    public static void main(String[] args) throws IOException {
        lineCounts();
        substitutions();
    }
}
