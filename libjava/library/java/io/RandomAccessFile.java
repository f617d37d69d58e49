package java.io;

/** A file read and written at any position, with the primitive types of DataInput and DataOutput. */
public class RandomAccessFile implements DataOutput, DataInput {
    // The natives read "fd" by name.
    private FileDescriptor fd;

    /** mode "r" reads a file that must exist; "rw" also writes, making the file when missing. */
    public RandomAccessFile(String name, String mode) throws IOException {
        boolean rw = mode.equals("rw");
        if (!rw && !mode.equals("r"))
            throw new IllegalArgumentException("mode must be r or rw");
        SecurityManager sm = System.getSecurityManager();
        if (sm != null) {
            sm.checkRead(name);
            if (rw)
                sm.checkWrite(name);
        }
        fd = new FileDescriptor();
        try {
            open(name, rw);
        } catch (FileNotFoundException e) {
            throw e;
        } catch (IOException e) {
            // A file that cannot be opened is one the caller can tell from other failures.
            throw new FileNotFoundException(name);
        }
    }

    public RandomAccessFile(File file, String mode) throws IOException {
        this(file.getPath(), mode);
    }

    public final FileDescriptor getFD() throws IOException {
        if (fd == null)
            throw new IOException();
        return fd;
    }

    public int read() throws IOException {
        return read0();
    }

    public int read(byte[] b, int off, int len) throws IOException {
        return readBytes(b, off, len);
    }

    public int read(byte[] b) throws IOException {
        return readBytes(b, 0, b.length);
    }

    public final void readFully(byte[] b) throws IOException {
        readFully(b, 0, b.length);
    }

    public final void readFully(byte[] b, int off, int len) throws IOException {
        if (len < 0)
            throw new IndexOutOfBoundsException();
        int n = 0;
        while (n < len) {
            int count = readBytes(b, off + n, len - n);
            if (count < 0)
                throw new EOFException();
            n += count;
        }
    }

    /** Moves on by up to n bytes, never past the end. */
    public int skipBytes(int n) throws IOException {
        if (n <= 0)
            return 0;
        long pos = getFilePointer();
        long end = length();
        long target = Math.min(pos + n, end);
        if (target > pos)
            seek(target);
        return (int) (target - pos);
    }

    public void write(int b) throws IOException {
        write0(b);
    }

    public void write(byte[] b) throws IOException {
        writeBytes(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        writeBytes(b, off, len);
    }

    public long getFilePointer() throws IOException {
        return getFilePointer0();
    }

    public void seek(long pos) throws IOException {
        if (pos < 0)
            throw new IOException("Negative seek offset");
        seek0(pos);
    }

    public long length() throws IOException {
        return length0();
    }

    public void close() throws IOException {
        close0();
    }

    private int next() throws IOException {
        int c = read0();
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

    /** Bytes become chars one for one; a line ends at "\n", "\r" or "\r\n"; null at the end. */
    public final String readLine() throws IOException {
        StringBuffer line = new StringBuffer();
        int c = read0();
        if (c < 0)
            return null;
        while (c >= 0 && c != '\n') {
            if (c == '\r') {
                long at = getFilePointer();
                if (read0() != '\n')
                    seek(at);
                break;
            }
            line.append((char) c);
            c = read0();
        }
        return line.toString();
    }

    public final String readUTF() throws IOException {
        return DataInputStream.readUTF(this);
    }

    public final void writeBoolean(boolean v) throws IOException {
        write0(v ? 1 : 0);
    }

    public final void writeByte(int v) throws IOException {
        write0(v);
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

    private native void open(String name, boolean writeable) throws IOException;

    private native int read0() throws IOException;

    private native int readBytes(byte[] b, int off, int len) throws IOException;

    private native void write0(int b) throws IOException;

    private native void writeBytes(byte[] b, int off, int len) throws IOException;

    private native void seek0(long pos) throws IOException;

    private native long getFilePointer0() throws IOException;

    private native long length0() throws IOException;

    private native void close0() throws IOException;
}
