package sun.io;

import java.io.FileDescriptor;
import java.io.IOException;
import java.io.OutputStream;

/** Writes an open host file through the file layer; the base of FileOutputStream. */
public class FDOutputStream extends OutputStream {
    // The natives read "fd" by name.
    private FileDescriptor fd;

    /** Opens the file of that path for writing, created or emptied, or for appending. */
    public FDOutputStream(String name, boolean append) throws IOException {
        fd = new FileDescriptor();
        if (append)
            openAppend(name);
        else
            open(name);
    }

    public FDOutputStream(FileDescriptor fd) {
        if (fd == null)
            throw new NullPointerException();
        this.fd = fd;
    }

    public final FileDescriptor getFD() {
        return fd;
    }

    public native void write(int b) throws IOException;

    public void write(byte[] b) throws IOException {
        writeBytes(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        writeBytes(b, off, len);
    }

    public native void close() throws IOException;

    /** Closes the file unless it is standard output or error. */
    protected native void finalize() throws IOException;

    private native void open(String name) throws IOException;

    private native void openAppend(String name) throws IOException;

    private native void writeBytes(byte[] b, int off, int len) throws IOException;
}
