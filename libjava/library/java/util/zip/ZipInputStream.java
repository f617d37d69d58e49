package java.util.zip;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.io.PushbackInputStream;

/**
 * Reads the entries of a zip archive one after another from a stream, by their local headers,
 * checking each entry's size and checksum at its end.
 */
public class ZipInputStream extends InflaterInputStream implements ZipConstants {
    private ZipEntry entry;
    private CRC32 crc = new CRC32();
    /** Bytes of a stored entry still to read. */
    private long remaining;
    private byte[] header = new byte[LOCHDR];

    public ZipInputStream(InputStream in) {
        super(new PushbackInputStream(in, 512), new Inflater(true), 512);
        ownsInflater = true;
    }

    public ZipEntry getNextEntry() throws IOException {
        ensureOpen();
        if (entry != null)
            closeEntry();
        crc.reset();
        inf.reset();
        entry = readLocalHeader();
        if (entry != null && entry.method == ZipEntry.STORED)
            remaining = entry.size;
        return entry;
    }

    public void closeEntry() throws IOException {
        ensureOpen();
        byte[] scratch = new byte[512];
        while (read(scratch, 0, scratch.length) != -1) {
        }
    }

    public int read(byte[] b, int off, int len) throws IOException {
        ensureOpen();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        if (entry == null)
            return -1;
        if (entry.method == ZipEntry.DEFLATED) {
            int n = super.read(b, off, len);
            if (n == -1) {
                finishDeflated(entry);
                entry = null;
            } else {
                crc.update(b, off, n);
            }
            return n;
        }
        if (remaining <= 0) {
            entry = null;
            return -1;
        }
        if (len > remaining)
            len = (int) remaining;
        int n = in.read(b, off, len);
        if (n == -1)
            throw new ZipException("unexpected EOF");
        crc.update(b, off, n);
        remaining -= n;
        if (remaining == 0 && entry.crc != crc.getValue())
            throw new ZipException("invalid entry CRC (expected 0x" + Long.toHexString(entry.crc)
                + " but got 0x" + Long.toHexString(crc.getValue()) + ")");
        return n;
    }

    public long skip(long n) throws IOException {
        if (n < 0)
            throw new IllegalArgumentException("negative skip length");
        ensureOpen();
        byte[] scratch = new byte[512];
        long skipped = 0;
        while (skipped < n) {
            int got = read(scratch, 0, (int) Math.min(n - skipped, scratch.length));
            if (got == -1)
                break;
            skipped += got;
        }
        return skipped;
    }

    public int available() throws IOException {
        ensureOpen();
        return entry == null ? 0 : 1;
    }

    // The next local header's entry; null at the central directory or the end of the stream.
    private ZipEntry readLocalHeader() throws IOException {
        int got = readSome(header, 0, LOCHDR);
        if (got == 0)
            return null;
        if (got < 4 || ZipEntry.get32(header, 0) != LOCSIG)
            return null;
        if (got < LOCHDR)
            throw new EOFException();
        int nameLength = ZipEntry.get16(header, LOCNAM);
        int extraLength = ZipEntry.get16(header, LOCEXT);
        byte[] name = new byte[nameLength];
        readFully(name, 0, nameLength);
        ZipEntry e = new ZipEntry(ZipEntry.text(name, 0, nameLength));
        e.flag = ZipEntry.get16(header, LOCFLG);
        e.method = ZipEntry.get16(header, LOCHOW);
        e.dosTime = ZipEntry.get32(header, LOCTIM);
        if ((e.flag & ZipEntry.FLAG_DESCRIPTOR) == 0) {
            e.crc = ZipEntry.get32(header, LOCCRC);
            e.csize = ZipEntry.get32(header, LOCSIZ);
            e.size = ZipEntry.get32(header, LOCLEN);
        } else if (e.method != ZipEntry.DEFLATED) {
            throw new ZipException("only DEFLATED entries can have EXT descriptor");
        }
        if (e.method != ZipEntry.STORED && e.method != ZipEntry.DEFLATED)
            throw new ZipException("invalid compression method");
        if (extraLength > 0) {
            byte[] extra = new byte[extraLength];
            readFully(extra, 0, extraLength);
            e.extra = extra;
        }
        return e;
    }

    // At the end of a deflated entry: gives back what the inflater did not use, reads the data
    // descriptor if there is one, and checks the sizes and the checksum.
    private void finishDeflated(ZipEntry e) throws IOException {
        int unused = inf.getRemaining();
        if (unused > 0)
            ((PushbackInputStream) in).unread(buf, len - unused, unused);
        if ((e.flag & ZipEntry.FLAG_DESCRIPTOR) != 0) {
            byte[] descriptor = new byte[EXTHDR];
            readFully(descriptor, 0, EXTCRC);
            int at = 0;
            // The descriptor's signature is optional.
            if (ZipEntry.get32(descriptor, 0) == EXTSIG) {
                readFully(descriptor, EXTCRC, EXTHDR - EXTCRC);
                at = EXTCRC;
            } else {
                readFully(descriptor, EXTCRC, EXTHDR - 2 * EXTCRC);
            }
            e.crc = ZipEntry.get32(descriptor, at);
            e.csize = ZipEntry.get32(descriptor, at + EXTSIZ - EXTCRC);
            e.size = ZipEntry.get32(descriptor, at + EXTLEN - EXTCRC);
        }
        if (e.size != (inf.getTotalOut() & ZipEntry.MAX_32))
            throw new ZipException("invalid entry size (expected " + e.size + " but got "
                + (inf.getTotalOut() & ZipEntry.MAX_32) + " bytes)");
        if (e.csize != (inf.getTotalIn() & ZipEntry.MAX_32))
            throw new ZipException("invalid entry compressed size (expected " + e.csize
                + " but got " + (inf.getTotalIn() & ZipEntry.MAX_32) + " bytes)");
        if (e.crc != crc.getValue())
            throw new ZipException("invalid entry CRC (expected 0x" + Long.toHexString(e.crc)
                + " but got 0x" + Long.toHexString(crc.getValue()) + ")");
    }

    private int readSome(byte[] b, int off, int len) throws IOException {
        int total = 0;
        while (total < len) {
            int n = in.read(b, off + total, len - total);
            if (n == -1)
                break;
            total += n;
        }
        return total;
    }

    private void readFully(byte[] b, int off, int len) throws IOException {
        if (readSome(b, off, len) < len)
            throw new EOFException();
    }
}
