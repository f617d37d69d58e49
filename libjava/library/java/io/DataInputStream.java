package java.io;

/** Reads primitive values and modified UTF-8 Strings from a stream. */
public class DataInputStream extends FilterInputStream implements DataInput {
    public DataInputStream(InputStream in) {
        super(in);
    }

    public final int read(byte[] b) throws IOException {
        return in.read(b, 0, b.length);
    }

    public final int read(byte[] b, int off, int len) throws IOException {
        return in.read(b, off, len);
    }

    public final void readFully(byte[] b) throws IOException {
        readFully(b, 0, b.length);
    }

    public final void readFully(byte[] b, int off, int len) throws IOException {
        if (len < 0)
            throw new IndexOutOfBoundsException();
        int n = 0;
        while (n < len) {
            int count = in.read(b, off + n, len - n);
            if (count < 0)
                throw new EOFException();
            n += count;
        }
    }

    public final int skipBytes(int n) throws IOException {
        int total = 0;
        while (total < n) {
            int skipped = (int) in.skip(n - total);
            if (skipped <= 0)
                break;
            total += skipped;
        }
        return total;
    }

    /** One byte that must be there: EOFException at the end. */
    private int next() throws IOException {
        int c = in.read();
        if (c < 0)
            throw new EOFException();
        return c;
    }

    public final boolean readBoolean() throws IOException {
        return next() != 0;
    }

    public final byte readByte() throws IOException {
        return (byte) next();
    }

    public final int readUnsignedByte() throws IOException {
        return next();
    }

    public final short readShort() throws IOException {
        return (short) readUnsignedShort();
    }

    public final int readUnsignedShort() throws IOException {
        return DataEncoding.readUnsignedShort(this);
    }

    public final char readChar() throws IOException {
        return (char) readUnsignedShort();
    }

    public final int readInt() throws IOException {
        return DataEncoding.readInt(this);
    }

    public final long readLong() throws IOException {
        return DataEncoding.readLong(this);
    }

    public final float readFloat() throws IOException {
        return Float.intBitsToFloat(readInt());
    }

    public final double readDouble() throws IOException {
        return Double.longBitsToDouble(readLong());
    }

    /**
     * @deprecated Bytes become chars one for one. A line ends at "\n", "\r" or "\r\n"; null at
     * the end of the stream.
     */
    public final String readLine() throws IOException {
        StringBuffer line = new StringBuffer();
        int c = in.read();
        if (c < 0)
            return null;
        while (c >= 0 && c != '\n') {
            if (c == '\r') {
                int after = in.read();
                if (after != '\n' && after >= 0) {
                    if (!(in instanceof PushbackInputStream))
                        in = new PushbackInputStream(in);
                    ((PushbackInputStream) in).unread(after);
                }
                break;
            }
            line.append((char) c);
            c = in.read();
        }
        return line.toString();
    }

    public final String readUTF() throws IOException {
        return readUTF(this);
    }

    /** A String written by writeUTF: a two-byte length, then modified UTF-8. */
    public static final String readUTF(DataInput in) throws IOException {
        int length = in.readUnsignedShort();
        byte[] bytes = new byte[length];
        in.readFully(bytes, 0, length);
        char[] chars = new char[length];
        int n = 0;
        int i = 0;
        while (i < length) {
            int c = bytes[i] & 0xFF;
            if (c < 0x80) {
                chars[n++] = (char) c;
                i++;
            } else if ((c & 0xE0) == 0xC0) {
                if (i + 1 >= length || (bytes[i + 1] & 0xC0) != 0x80)
                    throw new UTFDataFormatException();
                chars[n++] = (char) (((c & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
                i += 2;
            } else if ((c & 0xF0) == 0xE0) {
                if (i + 2 >= length || (bytes[i + 1] & 0xC0) != 0x80
                        || (bytes[i + 2] & 0xC0) != 0x80)
                    throw new UTFDataFormatException();
                chars[n++] = (char) (((c & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6)
                        | (bytes[i + 2] & 0x3F));
                i += 3;
            } else {
                throw new UTFDataFormatException();
            }
        }
        return new String(chars, 0, n);
    }
}
