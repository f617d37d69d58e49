package sun.io;

import java.io.FileDescriptor;
import java.io.IOException;
import java.io.InputStream;

/** The bytes of an open host file, read through the file layer; the base of FileInputStream. */
public class FDInputStream extends InputStream {
    // The natives read "fd" by name.
    private FileDescriptor fd;

    /** Opens the file of that path for reading. */
    public FDInputStream(String name) throws IOException {
        fd = new FileDescriptor();
        open(name);
    }

    public FDInputStream(FileDescriptor fd) {
        if (fd == null)
            throw new NullPointerException();
        this.fd = fd;
    }

    public final FileDescriptor getFD() {
        return fd;
    }

    public native int read() throws IOException;

    public int read(byte[] b) throws IOException {
        return readBytes(b, 0, b.length);
    }

    public int read(byte[] b, int off, int len) throws IOException {
        return readBytes(b, off, len);
    }

    public native long skip(long n) throws IOException;

    public native int available() throws IOException;

    public native void close() throws IOException;

    /** Closes the file unless it is standard input. */
    protected native void finalize() throws IOException;

    private native void open(String name) throws IOException;

    private native int readBytes(byte[] b, int off, int len) throws IOException;
}
