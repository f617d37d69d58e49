package java.io;

/** Writes primitive values and modified UTF-8 Strings to a stream, counting the bytes. */
public class DataOutputStream extends FilterOutputStream implements DataOutput {
    protected int written;

    /** The most bytes that writeUTF's two-byte length can announce. */
    private static final int UTF_LIMIT = 65535;

    public DataOutputStream(OutputStream out) {
        super(out);
    }

    public synchronized void write(int b) throws IOException {
        out.write(b);
        written++;
    }

    public synchronized void write(byte[] b, int off, int len) throws IOException {
        out.write(b, off, len);
        written += len;
    }

    public void flush() throws IOException {
        out.flush();
    }

    public final void writeBoolean(boolean v) throws IOException {
        write(v ? 1 : 0);
    }

    public final void writeByte(int v) throws IOException {
        write(v);
    }

    public final void writeShort(int v) throws IOException {
        byte[] b = {(byte) (v >>> 8), (byte) v};
        write(b, 0, 2);
    }

    public final void writeChar(int v) throws IOException {
        writeShort(v);
    }

    public final void writeInt(int v) throws IOException {
        byte[] b = {(byte) (v >>> 24), (byte) (v >>> 16), (byte) (v >>> 8), (byte) v};
        write(b, 0, 4);
    }

    public final void writeLong(long v) throws IOException {
        writeInt((int) (v >>> 32));
        writeInt((int) v);
    }

    public final void writeFloat(float v) throws IOException {
        writeInt(Float.floatToIntBits(v));
    }

    public final void writeDouble(double v) throws IOException {
        writeLong(Double.doubleToLongBits(v));
    }

    /** The low byte of each char. */
    public final void writeBytes(String s) throws IOException {
        int n = s.length();
        byte[] b = new byte[n];
        s.getBytes(0, n, b, 0);
        write(b, 0, n);
    }

    public final void writeChars(String s) throws IOException {
        for (int i = 0; i < s.length(); i++)
            writeChar(s.charAt(i));
    }

    /** A two-byte length, then the text in modified UTF-8 (U+0000 as two bytes). */
    public final void writeUTF(String str) throws IOException {
        byte[] bytes = utf(str);
        writeShort(bytes.length);
        write(bytes, 0, bytes.length);
    }

    static byte[] utf(String str) throws UTFDataFormatException {
        int n = str.length();
        int size = 0;
        for (int i = 0; i < n; i++) {
            char c = str.charAt(i);
            size += (c >= 0x0001 && c <= 0x007F) ? 1 : c <= 0x07FF ? 2 : 3;
        }
        if (size > UTF_LIMIT)
            throw new UTFDataFormatException();
        byte[] b = new byte[size];
        int p = 0;
        for (int i = 0; i < n; i++) {
            char c = str.charAt(i);
            if (c >= 0x0001 && c <= 0x007F) {
                b[p++] = (byte) c;
            } else if (c <= 0x07FF) {
                b[p++] = (byte) (0xC0 | (c >> 6));
                b[p++] = (byte) (0x80 | (c & 0x3F));
            } else {
                b[p++] = (byte) (0xE0 | (c >> 12));
                b[p++] = (byte) (0x80 | ((c >> 6) & 0x3F));
                b[p++] = (byte) (0x80 | (c & 0x3F));
            }
        }
        return b;
    }

    public final int size() {
        return written;
    }
}
