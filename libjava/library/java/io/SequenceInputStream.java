package java.io;

import java.util.Enumeration;
import java.util.Vector;

/** Reads one stream after another, each to its end, closing each as it ends. */
public class SequenceInputStream extends InputStream {
    private Enumeration streams;
    private InputStream in;

    public SequenceInputStream(Enumeration e) {
        streams = e;
        advance();
    }

    public SequenceInputStream(InputStream s1, InputStream s2) {
        Vector both = new Vector(2);
        both.addElement(s1);
        both.addElement(s2);
        streams = both.elements();
        advance();
    }

    private void nextStream() throws IOException {
        if (in != null)
            in.close();
        advance();
    }

    private void advance() {
        if (streams.hasMoreElements()) {
            in = (InputStream) streams.nextElement();
            if (in == null)
                throw new NullPointerException();
        } else {
            in = null;
        }
    }

    public int available() throws IOException {
        return in == null ? 0 : in.available();
    }

    public int read() throws IOException {
        while (in != null) {
            int c = in.read();
            if (c != -1)
                return c;
            nextStream();
        }
        return -1;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (in == null)
            return -1;
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        while (in != null) {
            int n = in.read(b, off, len);
            if (n > 0)
                return n;
            nextStream();
        }
        return -1;
    }

    public void close() throws IOException {
        while (in != null)
            nextStream();
    }
}
