package java.util.zip;

import java.io.IOException;
import java.io.OutputStream;

/** Writes one member of the gzip format of RFC 1952. */
public class GZIPOutputStream extends DeflaterOutputStream {
    protected CRC32 crc = new CRC32();

    /** A header without name, time or flags, from an unknown operating system. */
    private static final byte[] HEADER = {
        (byte) 0x1f, (byte) 0x8b, Deflater.DEFLATED, 0, 0, 0, 0, 0, 0, (byte) 0xff
    };

    public GZIPOutputStream(OutputStream out, int size) throws IOException {
        super(out, new Deflater(Deflater.DEFAULT_COMPRESSION, true), size);
        ownsDeflater = true;
        out.write(HEADER);
    }

    public GZIPOutputStream(OutputStream out) throws IOException {
        this(out, 512);
    }

    public synchronized void write(byte[] buf, int off, int len) throws IOException {
        super.write(buf, off, len);
        crc.update(buf, off, len);
    }

    public void finish() throws IOException {
        if (!def.finished()) {
            super.finish();
            byte[] trailer = new byte[8];
            putInt(trailer, 0, (int) crc.getValue());
            putInt(trailer, 4, def.getTotalIn());
            out.write(trailer);
        }
    }

    private static void putInt(byte[] b, int at, int v) {
        for (int i = 0; i < 4; i++)
            b[at + i] = (byte) (v >>> (8 * i));
    }
}
