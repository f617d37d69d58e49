package java.io;

/** Writes primitive values and modified UTF-8 Strings to a stream, counting the bytes. */
public class DataOutputStream extends FilterOutputStream implements DataOutput {
    protected int written;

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
        DataEncoding.writeShort(this, v);
    }

    public final void writeChar(int v) throws IOException {
        DataEncoding.writeShort(this, v);
    }

    public final void writeInt(int v) throws IOException {
        DataEncoding.writeInt(this, v);
    }

    public final void writeLong(long v) throws IOException {
        DataEncoding.writeLong(this, v);
    }

    public final void writeFloat(float v) throws IOException {
        DataEncoding.writeInt(this, Float.floatToIntBits(v));
    }

    public final void writeDouble(double v) throws IOException {
        DataEncoding.writeLong(this, Double.doubleToLongBits(v));
    }

    public final void writeBytes(String s) throws IOException {
        DataEncoding.writeBytes(this, s);
    }

    public final void writeChars(String s) throws IOException {
        DataEncoding.writeChars(this, s);
    }

    public final void writeUTF(String str) throws IOException {
        DataEncoding.writeUTF(this, str);
    }


    public final int size() {
        return written;
    }
}
