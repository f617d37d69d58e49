package java.io;

import sun.io.FDInputStream;

/** The bytes of a file, when the security manager lets the caller read it. */
public class FileInputStream extends InputStream {
    private FDInputStream in;

    public FileInputStream(String name) throws FileNotFoundException {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkRead(name);
        try {
            in = new FDInputStream(name);
        } catch (IOException e) {
            throw new FileNotFoundException(name);
        }
    }

    public FileInputStream(File file) throws FileNotFoundException {
        this(file.getPath());
    }

    public FileInputStream(FileDescriptor fdObj) {
        if (fdObj == null)
            throw new NullPointerException();
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkRead(fdObj);
        in = new FDInputStream(fdObj);
    }

    public int read() throws IOException {
        return in.read();
    }

    public int read(byte[] b) throws IOException {
        return in.read(b, 0, b.length);
    }

    public int read(byte[] b, int off, int len) throws IOException {
        return in.read(b, off, len);
    }

    public long skip(long n) throws IOException {
        return in.skip(n);
    }

    public int available() throws IOException {
        return in.available();
    }

    public void close() throws IOException {
        in.close();
    }

    public final FileDescriptor getFD() throws IOException {
        return in.getFD();
    }
}
