package java.io;

import sun.io.FDOutputStream;

/** Writes a file, when the security manager lets the caller write it. */
public class FileOutputStream extends OutputStream {
    private FDOutputStream out;

    public FileOutputStream(String name) throws IOException {
        this(name, false);
    }

    public FileOutputStream(String name, boolean append) throws IOException {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkWrite(name);
        try {
            out = new FDOutputStream(name, append);
        } catch (FileNotFoundException e) {
            throw e;
        } catch (IOException e) {
            // A file that cannot be opened is one the caller can tell from other failures.
            throw new FileNotFoundException(name);
        }
    }

    public FileOutputStream(File file) throws IOException {
        this(file.getPath(), false);
    }

    public FileOutputStream(FileDescriptor fdObj) {
        if (fdObj == null)
            throw new NullPointerException();
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkWrite(fdObj);
        out = new FDOutputStream(fdObj);
    }

    public void write(int b) throws IOException {
        out.write(b);
    }

    public void write(byte[] b) throws IOException {
        out.write(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        out.write(b, off, len);
    }

    public void close() throws IOException {
        out.close();
    }

    public final FileDescriptor getFD() throws IOException {
        return out.getFD();
    }
}
