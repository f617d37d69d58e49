package java.util.zip;

import java.io.IOException;
import java.io.OutputStream;
import java.util.Hashtable;
import java.util.Vector;

/**
 * Writes a zip archive entry by entry: a local header before each entry's data, a data
 * descriptor after a deflated entry whose sizes were not known, and the central directory at the
 * end.
 */
public class ZipOutputStream extends DeflaterOutputStream implements ZipConstants {
    public static final int STORED = ZipEntry.STORED;
    public static final int DEFLATED = ZipEntry.DEFLATED;

    /** Versions needed to extract: 1.0 for stored data, 2.0 for deflated data. */
    private static final int VERSION_STORED = 10;
    private static final int VERSION_DEFLATED = 20;

    private ZipEntry entry;
    private Vector entries = new Vector();
    private Hashtable names = new Hashtable();
    private CRC32 crc = new CRC32();
    /** Bytes written to the stream below so far. */
    private long written;
    /** Where the current entry's data starts. */
    private long dataStart;
    private int method = DEFLATED;
    private byte[] comment;
    private boolean finished;
    private boolean closed;

    public ZipOutputStream(OutputStream out) {
        super(out, new Deflater(Deflater.DEFAULT_COMPRESSION, true));
        ownsDeflater = true;
    }

    public void setComment(String comment) {
        if (comment == null) {
            this.comment = null;
            return;
        }
        byte[] b = ZipEntry.bytes(comment);
        if (b.length > ZipEntry.MAX_16)
            throw new IllegalArgumentException("ZIP file comment too long.");
        this.comment = b;
    }

    public void setMethod(int method) {
        if (method != STORED && method != DEFLATED)
            throw new IllegalArgumentException("invalid compression method");
        this.method = method;
    }

    public void setLevel(int level) {
        def.setLevel(level);
    }

    public synchronized void putNextEntry(ZipEntry e) throws IOException {
        ensureOpen();
        if (entry != null)
            closeEntry();
        if (e.dosTime == -1)
            e.setTime(System.currentTimeMillis());
        if (e.method == -1)
            e.method = method;
        e.flag = ZipEntry.isAscii(e.name) ? 0 : ZipEntry.FLAG_UTF8;
        if (e.method == DEFLATED) {
            if (e.size == -1 || e.csize == -1 || e.crc == -1)
                e.flag |= ZipEntry.FLAG_DESCRIPTOR;
        } else {
            if (e.size == -1)
                e.size = e.csize;
            else if (e.csize == -1)
                e.csize = e.size;
            else if (e.size != e.csize)
                throw new ZipException("STORED entry where compressed != uncompressed size");
            if (e.size == -1 || e.crc == -1)
                throw new ZipException("STORED entry missing size, compressed size, or crc-32");
        }
        if (names.containsKey(e.name))
            throw new ZipException("duplicate entry: " + e.name);
        names.put(e.name, e);
        e.offset = written;
        writeLocalHeader(e);
        entries.addElement(e);
        entry = e;
        dataStart = written;
    }

    public synchronized void closeEntry() throws IOException {
        ensureOpen();
        ZipEntry e = entry;
        if (e == null)
            return;
        if (e.method == DEFLATED) {
            def.finish();
            while (!def.finished())
                deflate();
            long in = def.getTotalIn() & ZipEntry.MAX_32;
            long out = def.getTotalOut() & ZipEntry.MAX_32;
            if ((e.flag & ZipEntry.FLAG_DESCRIPTOR) == 0) {
                check(e, in, out);
            } else {
                e.size = in;
                e.csize = out;
                e.crc = crc.getValue();
            }
            def.reset();
            written += out;
            if ((e.flag & ZipEntry.FLAG_DESCRIPTOR) != 0)
                writeDescriptor(e);
        } else {
            check(e, written - dataStart, written - dataStart);
        }
        crc.reset();
        entry = null;
    }

    public synchronized void write(byte[] b, int off, int len) throws IOException {
        ensureOpen();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return;
        if (entry == null)
            throw new ZipException("no current ZIP entry");
        if (entry.method == DEFLATED) {
            super.write(b, off, len);
        } else {
            if (written - dataStart + len > entry.size)
                throw new ZipException("attempt to write past end of STORED entry");
            out.write(b, off, len);
            written += len;
        }
        crc.update(b, off, len);
    }

    public synchronized void finish() throws IOException {
        ensureOpen();
        if (finished)
            return;
        if (entry != null)
            closeEntry();
        long directoryStart = written;
        for (int i = 0; i < entries.size(); i++)
            writeDirectoryHeader((ZipEntry) entries.elementAt(i));
        writeEnd(directoryStart, written - directoryStart);
        finished = true;
    }

    public synchronized void close() throws IOException {
        if (!closed) {
            try {
                finish();
            } finally {
                def.end();
                closed = true;
            }
            out.close();
        }
    }

    private void check(ZipEntry e, long size, long csize) throws ZipException {
        if (e.size != size)
            throw new ZipException("invalid entry size (expected " + e.size + " but got " + size
                + " bytes)");
        if (e.csize != csize)
            throw new ZipException("invalid entry compressed size (expected " + e.csize
                + " but got " + csize + " bytes)");
        if (e.crc != crc.getValue())
            throw new ZipException("invalid entry CRC-32 (expected 0x" + Long.toHexString(e.crc)
                + " but got 0x" + Long.toHexString(crc.getValue()) + ")");
    }

    private void writeLocalHeader(ZipEntry e) throws IOException {
        byte[] name = ZipEntry.bytes(e.name);
        byte[] extra = e.extra;
        int extraLength = extra == null ? 0 : extra.length;
        byte[] h = new byte[LOCHDR];
        ZipEntry.put32(h, 0, LOCSIG);
        ZipEntry.put16(h, LOCVER, versionOf(e));
        ZipEntry.put16(h, LOCFLG, e.flag);
        ZipEntry.put16(h, LOCHOW, e.method);
        ZipEntry.put32(h, LOCTIM, e.dosTime);
        if ((e.flag & ZipEntry.FLAG_DESCRIPTOR) == 0) {
            ZipEntry.put32(h, LOCCRC, e.crc);
            ZipEntry.put32(h, LOCSIZ, e.csize);
            ZipEntry.put32(h, LOCLEN, e.size);
        }
        ZipEntry.put16(h, LOCNAM, name.length);
        ZipEntry.put16(h, LOCEXT, extraLength);
        emit(h, h.length);
        emit(name, name.length);
        if (extra != null)
            emit(extra, extraLength);
    }

    private void writeDescriptor(ZipEntry e) throws IOException {
        byte[] h = new byte[EXTHDR];
        ZipEntry.put32(h, 0, EXTSIG);
        ZipEntry.put32(h, EXTCRC, e.crc);
        ZipEntry.put32(h, EXTSIZ, e.csize);
        ZipEntry.put32(h, EXTLEN, e.size);
        emit(h, h.length);
    }

    private void writeDirectoryHeader(ZipEntry e) throws IOException {
        byte[] name = ZipEntry.bytes(e.name);
        byte[] extra = e.extra;
        byte[] text = e.comment == null ? null : ZipEntry.bytes(e.comment);
        int extraLength = extra == null ? 0 : extra.length;
        int commentLength = text == null ? 0 : Math.min(text.length, ZipEntry.MAX_16);
        byte[] h = new byte[CENHDR];
        ZipEntry.put32(h, 0, CENSIG);
        ZipEntry.put16(h, CENVEM, versionOf(e));
        ZipEntry.put16(h, CENVER, versionOf(e));
        ZipEntry.put16(h, CENFLG, e.flag);
        ZipEntry.put16(h, CENHOW, e.method);
        ZipEntry.put32(h, CENTIM, e.dosTime);
        ZipEntry.put32(h, CENCRC, e.crc);
        ZipEntry.put32(h, CENSIZ, e.csize);
        ZipEntry.put32(h, CENLEN, e.size);
        ZipEntry.put16(h, CENNAM, name.length);
        ZipEntry.put16(h, CENEXT, extraLength);
        ZipEntry.put16(h, CENCOM, commentLength);
        ZipEntry.put32(h, CENOFF, e.offset);
        emit(h, h.length);
        emit(name, name.length);
        if (extra != null)
            emit(extra, extraLength);
        if (text != null)
            emit(text, commentLength);
    }

    private void writeEnd(long directoryStart, long directorySize) throws IOException {
        if (entries.size() > ZipEntry.MAX_16)
            throw new ZipException("too many entries for a ZIP file");
        int commentLength = comment == null ? 0 : comment.length;
        byte[] h = new byte[ENDHDR];
        ZipEntry.put32(h, 0, ENDSIG);
        ZipEntry.put16(h, ENDSUB, entries.size());
        ZipEntry.put16(h, ENDTOT, entries.size());
        ZipEntry.put32(h, ENDSIZ, directorySize);
        ZipEntry.put32(h, ENDOFF, directoryStart);
        ZipEntry.put16(h, ENDCOM, commentLength);
        emit(h, h.length);
        if (comment != null)
            emit(comment, commentLength);
    }

    private void emit(byte[] b, int len) throws IOException {
        out.write(b, 0, len);
        written += len;
    }

    private void ensureOpen() throws IOException {
        if (closed)
            throw new IOException("Stream closed");
    }

    private static int versionOf(ZipEntry e) {
        return e.method == DEFLATED ? VERSION_DEFLATED : VERSION_STORED;
    }
}
