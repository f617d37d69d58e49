package java.util.zip;

/** The CRC32 checksum of the bytes given since the last reset. */
public class CRC32 implements Checksum {
    // The natives keep the running value in this field, by its name.
    private int crc = 0;

    public CRC32() {
    }

    public void update(int b) {
        update1(b);
    }

    public native void update(byte[] b, int off, int len);

    public void update(byte[] b) {
        update(b, 0, b.length);
    }

    public void reset() {
        crc = 0;
    }

    public long getValue() {
        return (long) crc & 0xffffffffL;
    }

    private native void update1(int b);
}
