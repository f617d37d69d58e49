package java.lang;

import java.io.UnsupportedEncodingException;
import java.util.Locale;

/**
 * An immutable sequence of characters.
 *
 * A String made at run time owns a char array; a constant of the library or an interned text may
 * instead hold only a symbol of the virtual machine ("peer") and no array at all. The natives
 * read both forms and name these fields by slot, so keep their order. Methods written here take
 * the characters through chars(), which decodes a symbol's text once when it is first needed.
 */
public final class String implements java.io.Serializable {
    private static final long serialVersionUID = -6849794470754667710L;

    /** The symbol of the text when it is interned or a constant, else 0. */
    private int peer;
    private char[] value;
    private int length;
    private int hashCode;
    private boolean hashCodeValid;

    private static final int NO_SYMBOL = 0;
    private static final int TURKISH = 1;
    private static final int TO_LOWER = 0;
    private static final int TO_UPPER = 1;
    private static final int FORWARD = 0;
    private static final int BACKWARD = 1;
    private static final int HIGH_BYTE = 8;
    private static final int BYTE_MASK = 0xFF;

    public String() {
        value = new char[0];
    }

    public String(String original) {
        length = original.length;
        value = new char[length];
        original.getChars(0, length, value, 0);
    }

    public String(char[] chars) {
        this(chars, 0, chars.length);
    }

    public String(char[] chars, int offset, int count) {
        if (offset < 0 || count < 0 || offset > chars.length - count)
            throw new StringIndexOutOfBoundsException();
        value = new char[count];
        length = count;
        System.arraycopy(chars, offset, value, 0, count);
    }

    /** Each char is hibyte above one byte of the array. */
    public String(byte[] ascii, int hibyte, int offset, int count) {
        char[] v = new char[count < 0 ? 0 : count];
        setupvalue1(v, ascii, hibyte & BYTE_MASK, offset, count);
        value = v;
        length = count;
    }

    public String(byte[] ascii, int hibyte) {
        this(ascii, hibyte, 0, ascii.length);
    }

    public String(byte[] bytes, int offset, int count, String enc)
            throws UnsupportedEncodingException {
        if (enc == null)
            throw new NullPointerException();
        checkBounds(bytes, offset, count);
        value = decode(bytes, offset, count, enc);
        length = value.length;
    }

    public String(byte[] bytes, String enc) throws UnsupportedEncodingException {
        this(bytes, 0, bytes.length, enc);
    }

    public String(byte[] bytes, int offset, int count) {
        checkBounds(bytes, offset, count);
        try {
            value = decode(bytes, offset, count, defaultEncoding());
        } catch (UnsupportedEncodingException e) {
            throw new InternalError();
        }
        length = value.length;
    }

    public String(byte[] bytes) {
        this(bytes, 0, bytes.length);
    }

    public String(StringBuffer buffer) {
        synchronized (buffer) {
            length = buffer.length();
            value = new char[length];
            buffer.getChars(0, length, value, 0);
        }
    }

    /** Takes the array itself, which nobody else holds. */
    private String(char[] owned, boolean unshared) {
        value = owned;
        length = owned.length;
    }

    private static void checkBounds(byte[] bytes, int offset, int count) {
        if (offset < 0 || count < 0 || offset > bytes.length - count)
            throw new StringIndexOutOfBoundsException();
    }

    /** The characters, decoded from the symbol on first use when the String has no array. */
    private char[] chars() {
        char[] v = value;
        if (v == null) {
            v = peer == NO_SYMBOL ? new char[0] : getCharArray0(peer, length);
            value = v;
        }
        return v;
    }

    public int length() {
        return length;
    }

    public native char charAt(int index);

    public void getChars(int srcBegin, int srcEnd, char[] dst, int dstBegin) {
        if (srcBegin < 0 || srcBegin > srcEnd || srcEnd > length)
            throw new StringIndexOutOfBoundsException();
        int count = srcEnd - srcBegin;
        if (dstBegin < 0 || dstBegin > dst.length - count)
            throw new StringIndexOutOfBoundsException();
        if (value == null && peer != NO_SYMBOL)
            getChars0(peer, srcBegin, dst, dstBegin, count);
        else
            System.arraycopy(chars(), srcBegin, dst, dstBegin, count);
    }

    /** Each char's low byte. */
    public void getBytes(int srcBegin, int srcEnd, byte[] dst, int dstBegin) {
        if (srcBegin < 0 || srcBegin > srcEnd || srcEnd > length)
            throw new StringIndexOutOfBoundsException();
        int count = srcEnd - srcBegin;
        if (dstBegin < 0 || dstBegin > dst.length - count)
            throw new StringIndexOutOfBoundsException();
        char[] v = chars();
        for (int i = 0; i < count; i++)
            dst[dstBegin + i] = (byte) v[srcBegin + i];
    }

    public byte[] getBytes(String enc) throws UnsupportedEncodingException {
        if (enc == null)
            throw new NullPointerException();
        return encode(chars(), length, enc);
    }

    public byte[] getBytes() {
        try {
            return encode(chars(), length, defaultEncoding());
        } catch (UnsupportedEncodingException e) {
            throw new InternalError();
        }
    }

    public boolean equals(Object other) {
        if (this == other)
            return true;
        if (!(other instanceof String))
            return false;
        String s = (String) other;
        if (s.length != length)
            return false;
        // Two symbols are equal exactly when they are the same symbol.
        if (peer != NO_SYMBOL && s.peer != NO_SYMBOL)
            return peer == s.peer;
        return compareTo(s) == 0;
    }

    public boolean equalsIgnoreCase(String other) {
        return other != null && other.length == length
                && regionMatches(true, 0, other, 0, length);
    }

    public native int compareTo(String other);

    public boolean regionMatches(int toffset, String other, int ooffset, int len) {
        return regionMatches(false, toffset, other, ooffset, len);
    }

    public native boolean regionMatches(boolean ignoreCase, int toffset, String other,
            int ooffset, int len);

    public boolean startsWith(String prefix, int toffset) {
        if (toffset < 0 || toffset > length - prefix.length)
            return false;
        return regionMatches(false, toffset, prefix, 0, prefix.length);
    }

    public boolean startsWith(String prefix) {
        return startsWith(prefix, 0);
    }

    public boolean endsWith(String suffix) {
        return startsWith(suffix, length - suffix.length);
    }

    /** The Java hash, s[0]*31^(n-1) + ... + s[n-1], with chars as unsigned values. */
    public int hashCode() {
        if (!hashCodeValid) {
            int h = 0;
            if (value == null && peer != NO_SYMBOL) {
                h = hashCode0(peer);
            } else {
                char[] v = chars();
                for (int i = 0; i < length; i++)
                    h = 31 * h + v[i];
            }
            hashCode = h;
            hashCodeValid = true;
        }
        return hashCode;
    }

    public int indexOf(int ch) {
        return crn(ch, 0, FORWARD);
    }

    public int indexOf(int ch, int fromIndex) {
        return crn(ch, fromIndex, FORWARD);
    }

    public int lastIndexOf(int ch) {
        return crn(ch, length - 1, BACKWARD);
    }

    public int lastIndexOf(int ch, int fromIndex) {
        return crn(ch, fromIndex, BACKWARD);
    }

    public int indexOf(String str) {
        return indexOf(str, 0);
    }

    public native int indexOf(String str, int fromIndex);

    public int lastIndexOf(String str) {
        return lastIndexOf(str, length);
    }

    public int lastIndexOf(String str, int fromIndex) {
        int last = length - str.length;
        if (fromIndex > last)
            fromIndex = last;
        for (int i = fromIndex; i >= 0; i--) {
            if (regionMatches(false, i, str, 0, str.length))
                return i;
        }
        return -1;
    }

    public String substring(int beginIndex) {
        return substring(beginIndex, length);
    }

    public String substring(int beginIndex, int endIndex) {
        if (beginIndex < 0 || endIndex > length || beginIndex > endIndex)
            throw new StringIndexOutOfBoundsException();
        if (beginIndex == 0 && endIndex == length)
            return this;
        return new String(chars(), beginIndex, endIndex - beginIndex);
    }

    public String concat(String str) {
        if (str.length == 0)
            return this;
        char[] joined = new char[length + str.length];
        getChars(0, length, joined, 0);
        str.getChars(0, str.length, joined, length);
        return new String(joined, true);
    }

    public native String replace(char oldChar, char newChar);

    public String toLowerCase(Locale locale) {
        return caseConv(isTurkish(locale) ? TURKISH : 0, TO_LOWER);
    }

    public String toLowerCase() {
        return toLowerCase(Locale.getDefault());
    }

    public String toUpperCase(Locale locale) {
        return caseConv(isTurkish(locale) ? TURKISH : 0, TO_UPPER);
    }

    public String toUpperCase() {
        return toUpperCase(Locale.getDefault());
    }

    private static boolean isTurkish(Locale locale) {
        return locale.getLanguage().equals("tr");
    }

    /** Without the spaces and control characters (up to U+0020) at both ends. */
    public String trim() {
        char[] v = chars();
        int begin = 0;
        int end = length;
        while (begin < end && v[begin] <= ' ')
            begin++;
        while (end > begin && v[end - 1] <= ' ')
            end--;
        return substring(begin, end);
    }

    public String toString() {
        return this;
    }

    public char[] toCharArray() {
        char[] copy = new char[length];
        getChars(0, length, copy, 0);
        return copy;
    }

    public static String valueOf(Object obj) {
        return obj == null ? "null" : obj.toString();
    }

    public static String valueOf(char[] data) {
        return new String(data);
    }

    public static String valueOf(char[] data, int offset, int count) {
        return new String(data, offset, count);
    }

    public static String copyValueOf(char[] data, int offset, int count) {
        return new String(data, offset, count);
    }

    public static String copyValueOf(char[] data) {
        return new String(data);
    }

    public static String valueOf(boolean b) {
        return b ? "true" : "false";
    }

    public static String valueOf(char c) {
        char[] one = {c};
        return new String(one, 0, 1);
    }

    public static String valueOf(int i) {
        return Integer.toString(i);
    }

    public static String valueOf(long l) {
        return Long.toString(l);
    }

    public static String valueOf(float f) {
        return Float.toString(f);
    }

    public static String valueOf(double d) {
        return Double.toString(d);
    }

    /** The one String of the library's String cache with this text. */
    public native String intern();

    // Character encodings known without the converter classes, and the others.
    private static final int LATIN1 = 1;
    private static final int ASCII = 3;
    private static final int CONVERTED = 4;

    private static int encodingOf(String name) throws UnsupportedEncodingException {
        String n = name.toUpperCase(Locale.ENGLISH);
        if (n.equals("8859_1") || n.equals("ISO8859_1") || n.equals("ISO-8859-1")
                || n.equals("ISO_8859_1") || n.equals("LATIN1"))
            return LATIN1;
        if (n.equals("ASCII") || n.equals("US-ASCII"))
            return ASCII;
        // Throws for an encoding that no converter knows.
        sun.io.ByteToCharConverter.getConverter(name);
        return CONVERTED;
    }

    private static char[] convert(byte[] b, int offset, int count, String enc)
            throws UnsupportedEncodingException {
        byte[] part = new byte[count];
        System.arraycopy(b, offset, part, 0, count);
        try {
            return sun.io.ByteToCharConverter.getConverter(enc).convertAll(part);
        } catch (java.io.CharConversionException e) {
            // Malformed input is substituted, never reported.
            throw new InternalError();
        }
    }

    private static byte[] convert(char[] v, int n, String enc) throws UnsupportedEncodingException {
        char[] part = new char[n];
        System.arraycopy(v, 0, part, 0, n);
        try {
            return sun.io.CharToByteConverter.getConverter(enc).convertAll(part);
        } catch (java.io.CharConversionException e) {
            throw new InternalError();
        }
    }

    /** "file.encoding" when it is known, else ISO 8859-1. */
    private static String defaultEncoding() {
        String name = null;
        try {
            name = System.getProperty("file.encoding");
        } catch (SecurityException e) {
            name = null;
        }
        if (name != null) {
            try {
                encodingOf(name);
                return name;
            } catch (UnsupportedEncodingException e) {
                return "8859_1";
            }
        }
        return "8859_1";
    }

    private static final char REPLACEMENT = '\uFFFD';
    private static final byte UNMAPPABLE = (byte) '?';

    private static byte[] encode(char[] v, int n, String enc) throws UnsupportedEncodingException {
        int encoding = encodingOf(enc);
        if (encoding == CONVERTED)
            return convert(v, n, enc);
        int limit = encoding == ASCII ? 0x7F : 0xFF;
        byte[] out = new byte[n];
        for (int i = 0; i < n; i++)
            out[i] = v[i] <= limit ? (byte) v[i] : UNMAPPABLE;
        return out;
    }

    private static char[] decode(byte[] b, int offset, int count, String enc)
            throws UnsupportedEncodingException {
        int encoding = encodingOf(enc);
        if (encoding == CONVERTED)
            return convert(b, offset, count, enc);
        char[] out = new char[count];
        for (int i = 0; i < count; i++) {
            int c = b[offset + i] & BYTE_MASK;
            out[i] = encoding == ASCII && c > 0x7F ? REPLACEMENT : (char) c;
        }
        return out;
    }

    private static native void setupvalue1(char[] dst, byte[] src, int hibyte, int offset,
            int count);

    private static native void getChars0(int symbol, int begin, char[] dst, int dstBegin,
            int count);

    private native char[] getCharArray0(int symbol, int length);

    /** Index of ch from start, searching backward when backward is BACKWARD, or -1. */
    private native int crn(int ch, int start, int backward);

    private static native int hashCode0(int symbol);

    private native String caseConv(int turkish, int upper);
}
