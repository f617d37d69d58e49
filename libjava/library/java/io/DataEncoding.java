package java.io;

/**
 * The big-endian layout of DataOutput's and DataInput's values, written once for every DataOutput
 * and read once for every DataInput.
 */
final class DataEncoding {
    /** The most bytes that writeUTF's two-byte length can announce. */
    private static final int UTF_LIMIT = 65535;

    private DataEncoding() {
    }

    static int readUnsignedShort(DataInput in) throws IOException {
        int high = in.readUnsignedByte();
        return (high << 8) | in.readUnsignedByte();
    }

    static int readInt(DataInput in) throws IOException {
        int b0 = in.readUnsignedByte();
        int b1 = in.readUnsignedByte();
        int b2 = in.readUnsignedByte();
        return (b0 << 24) | (b1 << 16) | (b2 << 8) | in.readUnsignedByte();
    }

    static long readLong(DataInput in) throws IOException {
        long high = readInt(in);
        return (high << 32) | (readInt(in) & 0xFFFFFFFFL);
    }

    static void writeShort(DataOutput out, int v) throws IOException {
        byte[] b = {(byte) (v >>> 8), (byte) v};
        out.write(b, 0, 2);
    }

    static void writeInt(DataOutput out, int v) throws IOException {
        byte[] b = {(byte) (v >>> 24), (byte) (v >>> 16), (byte) (v >>> 8), (byte) v};
        out.write(b, 0, 4);
    }

    static void writeLong(DataOutput out, long v) throws IOException {
        writeInt(out, (int) (v >>> 32));
        writeInt(out, (int) v);
    }

    /** The low byte of each char. */
    static void writeBytes(DataOutput out, String s) throws IOException {
        int n = s.length();
        byte[] b = new byte[n];
        s.getBytes(0, n, b, 0);
        out.write(b, 0, n);
    }

    static void writeChars(DataOutput out, String s) throws IOException {
        for (int i = 0; i < s.length(); i++)
            writeShort(out, s.charAt(i));
    }

    /** A two-byte length, then the text in modified UTF-8 (U+0000 as two bytes). */
    static void writeUTF(DataOutput out, String str) throws IOException {
        byte[] bytes = utf(str);
        writeShort(out, bytes.length);
        out.write(bytes, 0, bytes.length);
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
}
