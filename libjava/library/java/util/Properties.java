package java.util;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.PrintStream;

/**
 * String keys and values, with a second table of defaults, read and written in the properties
 * text format: ISO 8859-1 lines of "key=value", with backslash escapes and continuations.
 */
public class Properties extends Hashtable {
    private static final long serialVersionUID = 4112578634029874840L;

    protected Properties defaults;

    private static final int LIST_VALUE_LIMIT = 40;

    private static final float SERIAL_LOAD_FACTOR = 0.75f;
    private static final int SERIAL_SLACK_DIVISOR = 20;
    private static final int SERIAL_EXTRA_LENGTH = 3;

    public Properties() {
    }

    public Properties(Properties defaults) {
        this.defaults = defaults;
    }

    public Object setProperty(String key, String value) {
        return put(key, value);
    }

    public String getProperty(String key) {
        Object v = get(key);
        String s = v instanceof String ? (String) v : null;
        if (s == null && defaults != null)
            s = defaults.getProperty(key);
        return s;
    }

    public String getProperty(String key, String defaultValue) {
        String v = getProperty(key);
        return v == null ? defaultValue : v;
    }

    public Enumeration propertyNames() {
        Hashtable all = new Hashtable();
        collectNames(all);
        return all.keys();
    }

    private void collectNames(Hashtable into) {
        if (defaults != null)
            defaults.collectNames(into);
        for (Enumeration e = keys(); e.hasMoreElements();) {
            Object k = e.nextElement();
            into.put(k, k);
        }
    }

    /** Reads the properties of a text, adding them to this table. */
    public synchronized void load(InputStream in) throws IOException {
        StringBuffer line = new StringBuffer();
        int c = in.read();
        while (c >= 0) {
            line.setLength(0);
            boolean continued;
            do {
                continued = false;
                while (c >= 0 && c != '\n' && c != '\r') {
                    line.append((char) c);
                    c = in.read();
                }
                if (endsWithOddBackslashes(line)) {
                    line.setLength(line.length() - 1);
                    c = skipLineEnd(in, c);
                    while (c == ' ' || c == '\t' || c == '\f')
                        c = in.read();
                    continued = c >= 0;
                }
            } while (continued);
            c = skipLineEnd(in, c);
            parseLine(line.toString());
        }
    }

    private static int skipLineEnd(InputStream in, int c) throws IOException {
        if (c == '\r') {
            c = in.read();
            if (c == '\n')
                c = in.read();
        } else if (c == '\n') {
            c = in.read();
        }
        return c;
    }

    private static boolean endsWithOddBackslashes(StringBuffer line) {
        int n = 0;
        for (int i = line.length() - 1; i >= 0 && line.charAt(i) == '\\'; i--)
            n++;
        return (n & 1) == 1;
    }

    private void parseLine(String line) {
        int n = line.length();
        int i = 0;
        while (i < n && isBlank(line.charAt(i)))
            i++;
        if (i == n || line.charAt(i) == '#' || line.charAt(i) == '!')
            return;
        int keyStart = i;
        while (i < n) {
            char ch = line.charAt(i);
            if (ch == '\\') {
                i += 2;
                continue;
            }
            if (ch == '=' || ch == ':' || isBlank(ch))
                break;
            i++;
        }
        int keyEnd = Math.min(i, n);
        while (i < n && isBlank(line.charAt(i)))
            i++;
        if (i < n && (line.charAt(i) == '=' || line.charAt(i) == ':'))
            i++;
        while (i < n && isBlank(line.charAt(i)))
            i++;
        put(unescape(line.substring(keyStart, keyEnd)), unescape(line.substring(i)));
    }

    private static boolean isBlank(char c) {
        return c == ' ' || c == '\t' || c == '\f';
    }

    private static final int HEX_DIGITS = 4;
    private static final int HEX = 16;

    private static String unescape(String s) {
        if (s.indexOf('\\') < 0)
            return s;
        StringBuffer out = new StringBuffer(s.length());
        int n = s.length();
        for (int i = 0; i < n; i++) {
            char c = s.charAt(i);
            if (c != '\\' || i + 1 >= n) {
                out.append(c);
                continue;
            }
            c = s.charAt(++i);
            switch (c) {
            case 't':
                out.append('\t');
                break;
            case 'n':
                out.append('\n');
                break;
            case 'r':
                out.append('\r');
                break;
            case 'f':
                out.append('\f');
                break;
            case 'u':
                int v = 0;
                int j = 0;
                for (; j < HEX_DIGITS && i + 1 < n; j++) {
                    int d = Character.digit(s.charAt(i + 1), HEX);
                    if (d < 0)
                        break;
                    v = v * HEX + d;
                    i++;
                }
                if (j < HEX_DIGITS)
                    throw new IllegalArgumentException("Malformed \\uxxxx encoding.");
                out.append((char) v);
                break;
            default:
                out.append(c);
            }
        }
        return out.toString();
    }

    /** @deprecated A failure to write is not reported; use store. */
    public synchronized void save(OutputStream out, String header) {
        try {
            store(out, header);
        } catch (IOException e) {
            // Not reported, as this method has always done.
        }
    }

    /**
     * Writes the table (not the defaults) in the text format that load reads: the header as
     * comment lines, a comment of the date, then one "key=value" line each.
     */
    public synchronized void store(OutputStream out, String header) throws IOException {
        String lineEnd = System.getProperty("line.separator", "\n");
        StringBuffer text = new StringBuffer();
        if (header != null)
            appendComment(text, header, lineEnd);
        text.append('#').append(new Date().toString()).append(lineEnd);
        for (Enumeration e = keys(); e.hasMoreElements();) {
            String key = (String) e.nextElement();
            String value = (String) get(key);
            text.append(escape(key, true)).append('=').append(escape(value, false)).append(lineEnd);
        }
        String s = text.toString();
        byte[] bytes = new byte[s.length()];
        s.getBytes(0, s.length(), bytes, 0);
        out.write(bytes);
        out.flush();
    }

    // Every line of the header becomes a comment, so that none can add a property; characters
    // outside ISO 8859-1 are escaped as load would read them.
    private static void appendComment(StringBuffer text, String header, String lineEnd) {
        text.append('#');
        int n = header.length();
        for (int i = 0; i < n; i++) {
            char c = header.charAt(i);
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < n && header.charAt(i + 1) == '\n')
                    i++;
                text.append(lineEnd);
                char next = i + 1 < n ? header.charAt(i + 1) : 0;
                if (next != '#' && next != '!')
                    text.append('#');
            } else if (c > LATIN1_MAX) {
                appendUnicodeEscape(text, c);
            } else {
                text.append(c);
            }
        }
        text.append(lineEnd);
    }

    private static final char LATIN1_MAX = 0xFF;

    private static final String HEX_CHARS = "0123456789ABCDEF";

    private static void appendUnicodeEscape(StringBuffer out, char c) {
        out.append("\\u");
        out.append(HEX_CHARS.charAt((c >> 12) & 0xF));
        out.append(HEX_CHARS.charAt((c >> 8) & 0xF));
        out.append(HEX_CHARS.charAt((c >> 4) & 0xF));
        out.append(HEX_CHARS.charAt(c & 0xF));
    }

    private static String escape(String s, boolean isKey) {
        StringBuffer out = new StringBuffer(s.length() * 2);
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            switch (c) {
            case '\\':
                out.append("\\\\");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\f':
                out.append("\\f");
                break;
            case ' ':
                out.append(i == 0 || isKey ? "\\ " : " ");
                break;
            case '=':
            case ':':
            case '#':
            case '!':
                out.append('\\').append(c);
                break;
            default:
                if (c < 0x20 || c > 0x7E) {
                    appendUnicodeEscape(out, c);
                } else {
                    out.append(c);
                }
            }
        }
        return out.toString();
    }

    /** Prints every property, values cut to 37 characters and "...", for debugging. */
    public void list(PrintStream out) {
        out.println("-- listing properties --");
        Hashtable all = new Hashtable();
        collectNames(all);
        for (Enumeration e = all.keys(); e.hasMoreElements();) {
            String key = (String) e.nextElement();
            String value = getProperty(key);
            if (value != null && value.length() > LIST_VALUE_LIMIT)
                value = value.substring(0, LIST_VALUE_LIMIT - 3) + "...";
            out.println(key + "=" + value);
        }
    }

    // Other implementations write a property table with the length that its count would have
    // grown it to, odd, rather than the table's own; so do we, to write the same bytes.
    int serialLength() {
        int length = (int) (size() / SERIAL_LOAD_FACTOR) + size() / SERIAL_SLACK_DIVISOR
                + SERIAL_EXTRA_LENGTH;
        if (length > size() && (length & 1) == 0)
            length--;
        return length;
    }
}
