package java.util.zip;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;

/**
 * Reads the gzip format of RFC 1952. Members that follow one another, as `cat a.gz b.gz` makes
 * them, read as one stream; bytes after the last member that start no member are ignored.
 */
public class GZIPInputStream extends InflaterInputStream {
    protected CRC32 crc = new CRC32();
    protected boolean eos;

    public static final int GZIP_MAGIC = 0x8b1f;

    // Header flags (RFC 1952, 2.3.1).
    private static final int FHCRC = 2;
    private static final int FEXTRA = 4;
    private static final int FNAME = 8;
    private static final int FCOMMENT = 16;

    /** Bytes of buf that the inflater left, read before the stream below. */
    private int leftOff;
    private int leftLen;
    private boolean closed;

    public GZIPInputStream(InputStream in, int size) throws IOException {
        super(in, new Inflater(true), size);
        ownsInflater = true;
        readHeader();
    }

    public GZIPInputStream(InputStream in) throws IOException {
        this(in, 512);
    }

    public int read(byte[] buf, int off, int len) throws IOException {
        if (closed)
            throw new IOException("Stream closed");
        if (eos)
            return -1;
        for (;;) {
            int n = super.read(buf, off, len);
            if (n != -1) {
                crc.update(buf, off, n);
                return n;
            }
            if (!nextMember()) {
                eos = true;
                return -1;
            }
        }
    }

    public void close() throws IOException {
        if (!closed) {
            super.close();
            eos = true;
            closed = true;
        }
    }

    // Reads the member's trailer and the header of a member that follows; false at the end.
    private boolean nextMember() throws IOException {
        leftLen = inf.getRemaining();
        leftOff = this.len - leftLen;
        if (readInt() != (int) crc.getValue() || readInt() != inf.getTotalOut())
            throw new ZipException("Corrupt GZIP trailer");
        if (leftLen == 0 && in.available() <= 0)
            return false;
        inf.reset();
        crc.reset();
        try {
            readHeader();
        } catch (IOException e) {
            return false;
        }
        if (leftLen > 0)
            inf.setInput(this.buf, leftOff, leftLen);
        return true;
    }

    private void readHeader() throws IOException {
        CRC32 headerCrc = new CRC32();
        if (readShort(headerCrc) != GZIP_MAGIC)
            throw new ZipException("Not in GZIP format");
        if (readByte(headerCrc) != Deflater.DEFLATED)
            throw new ZipException("Unsupported compression method");
        int flags = readByte(headerCrc);
        // Modification time, extra flags and operating system.
        for (int i = 0; i < 6; i++)
            readByte(headerCrc);
        if ((flags & FEXTRA) != 0) {
            int extra = readShort(headerCrc);
            while (extra-- > 0)
                readByte(headerCrc);
        }
        if ((flags & FNAME) != 0)
            while (readByte(headerCrc) != 0) {
            }
        if ((flags & FCOMMENT) != 0)
            while (readByte(headerCrc) != 0) {
            }
        if ((flags & FHCRC) != 0) {
            int expected = (int) headerCrc.getValue() & 0xffff;
            if (readShort(null) != expected)
                throw new ZipException("Corrupt GZIP header");
        }
    }

    private int readInt() throws IOException {
        int low = readShort(null);
        return low | readShort(null) << 16;
    }

    private int readShort(CRC32 sum) throws IOException {
        int low = readByte(sum);
        return low | readByte(sum) << 8;
    }

    private int readByte(CRC32 sum) throws IOException {
        int b;
        if (leftLen > 0) {
            b = this.buf[leftOff++] & 0xff;
            leftLen--;
        } else {
            b = in.read();
            if (b == -1)
                throw new EOFException();
        }
        if (sum != null)
            sum.update(b);
        return b;
    }
}
