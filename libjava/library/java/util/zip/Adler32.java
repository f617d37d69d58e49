package java.util.zip;

/** The Adler32 checksum of the bytes given since the last reset. */
public class Adler32 implements Checksum {
    // The natives keep the running value in this field, by its name.
    private int adler = 1;

    public Adler32() {
    }

    public void update(int b) {
        update1(b);
    }

    public native void update(byte[] b, int off, int len);

    public void update(byte[] b) {
        update(b, 0, b.length);
    }

    public void reset() {
        adler = 1;
    }

    public long getValue() {
        return (long) adler & 0xffffffffL;
    }

    private native void update1(int b);
}
