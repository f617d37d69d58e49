package java.util.zip;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.RandomAccessFile;
import java.util.Enumeration;
import java.util.Hashtable;
import java.util.NoSuchElementException;
import java.util.Vector;

/**
 * A zip archive read by its central directory, whose entries are read in any order. Every range
 * that the archive names is checked against the file, so a cut or damaged archive gives a
 * ZipException.
 */
public class ZipFile implements ZipConstants {
    /** The end record's comment may push it this far from the end of the file. */
    private static final int MAX_COMMENT = 0xffff;

    private String name;
    private RandomAccessFile file;
    private long fileLength;
    private Vector order = new Vector();
    private Hashtable entries = new Hashtable();

    public ZipFile(String name) throws IOException {
        this.name = name;
        this.file = new RandomAccessFile(name, "r");
        try {
            readDirectory();
        } catch (IOException e) {
            file.close();
            throw e;
        }
    }

    public ZipFile(File file) throws ZipException, IOException {
        this(file.getPath());
    }

    public ZipEntry getEntry(String name) {
        if (name == null)
            throw new NullPointerException();
        return (ZipEntry) entries.get(name);
    }

    public InputStream getInputStream(ZipEntry ze) throws IOException {
        if (ze == null)
            throw new NullPointerException();
        ZipEntry e = (ZipEntry) entries.get(ze.name);
        if (e == null)
            return null;
        synchronized (this) {
            if (file == null)
                throw new IOException("ZipFile closed");
        }
        InputStream data = new EntryStream(dataStart(e), e.csize);
        if (e.method == ZipEntry.STORED)
            return data;
        InflaterInputStream inflating = new InflaterInputStream(data, new Inflater(true), 512);
        inflating.ownsInflater = true;
        return inflating;
    }

    public String getName() {
        return name;
    }

    public Enumeration entries() {
        return order.elements();
    }

    public synchronized void close() throws IOException {
        if (file != null) {
            RandomAccessFile f = file;
            file = null;
            f.close();
        }
    }

    // Finds the end record, then reads every central directory header.
    private void readDirectory() throws IOException {
        fileLength = file.length();
        int tailLength = (int) Math.min(fileLength, ENDHDR + MAX_COMMENT);
        byte[] tail = new byte[tailLength];
        readAt(fileLength - tailLength, tail, 0, tailLength);
        int end = -1;
        for (int at = tailLength - ENDHDR; at >= 0; at--) {
            if (ZipEntry.get32(tail, at) == ENDSIG
                && at + ENDHDR + ZipEntry.get16(tail, at + ENDCOM) <= tailLength) {
                end = at;
                break;
            }
        }
        if (end < 0)
            throw new ZipException("zip END header not found");
        long endStart = fileLength - tailLength + end;
        int count = ZipEntry.get16(tail, end + ENDTOT);
        long size = ZipEntry.get32(tail, end + ENDSIZ);
        long start = ZipEntry.get32(tail, end + ENDOFF);
        if (start + size > endStart)
            throw new ZipException("invalid END header (bad central directory offset)");
        byte[] directory = new byte[(int) size];
        readAt(start, directory, 0, (int) size);
        int at = 0;
        for (int i = 0; i < count; i++) {
            if (at + CENHDR > directory.length || ZipEntry.get32(directory, at) != CENSIG)
                throw new ZipException("invalid CEN header (bad signature)");
            int nameLength = ZipEntry.get16(directory, at + CENNAM);
            int extraLength = ZipEntry.get16(directory, at + CENEXT);
            int commentLength = ZipEntry.get16(directory, at + CENCOM);
            int next = at + CENHDR + nameLength + extraLength + commentLength;
            if (next > directory.length)
                throw new ZipException("invalid CEN header (bad header size)");
            ZipEntry e = entryAt(directory, at, nameLength, extraLength, commentLength);
            if (e.offset + LOCHDR > start || e.csize > start - e.offset)
                throw new ZipException("invalid CEN header (bad entry offset or size)");
            order.addElement(e);
            entries.put(e.name, e);
            at = next;
        }
    }

    private static ZipEntry entryAt(byte[] d, int at, int nameLength, int extraLength,
                                    int commentLength) throws ZipException {
        int names = at + CENHDR;
        ZipEntry e = new ZipEntry(ZipEntry.text(d, names, nameLength));
        e.flag = ZipEntry.get16(d, at + CENFLG);
        e.method = ZipEntry.get16(d, at + CENHOW);
        if (e.method != ZipEntry.STORED && e.method != ZipEntry.DEFLATED)
            throw new ZipException("invalid CEN header (bad compression method: " + e.method
                + ")");
        e.dosTime = ZipEntry.get32(d, at + CENTIM);
        e.crc = ZipEntry.get32(d, at + CENCRC);
        e.csize = ZipEntry.get32(d, at + CENSIZ);
        e.size = ZipEntry.get32(d, at + CENLEN);
        e.offset = ZipEntry.get32(d, at + CENOFF);
        if (extraLength > 0) {
            e.extra = new byte[extraLength];
            System.arraycopy(d, names + nameLength, e.extra, 0, extraLength);
        }
        if (commentLength > 0)
            e.comment = ZipEntry.text(d, names + nameLength + extraLength, commentLength);
        return e;
    }

    // Where the entry's data starts, after its local header.
    private long dataStart(ZipEntry e) throws IOException {
        byte[] header = new byte[LOCHDR];
        readAt(e.offset, header, 0, LOCHDR);
        if (ZipEntry.get32(header, 0) != LOCSIG)
            throw new ZipException("invalid LOC header (bad signature)");
        long start = e.offset + LOCHDR + ZipEntry.get16(header, LOCNAM)
            + ZipEntry.get16(header, LOCEXT);
        if (start + e.csize > fileLength)
            throw new ZipException("invalid LOC header (bad entry size)");
        return start;
    }

    private synchronized void readAt(long position, byte[] b, int off, int len)
        throws IOException {
        if (file == null)
            throw new IOException("ZipFile closed");
        file.seek(position);
        int total = 0;
        while (total < len) {
            int n = file.read(b, off + total, len - total);
            if (n == -1)
                throw new ZipException("unexpected end of archive");
            total += n;
        }
    }

    /** The bytes of one entry's data, read from the shared file at their own position. */
    private class EntryStream extends InputStream {
        private long position;
        private long left;

        EntryStream(long start, long length) {
            position = start;
            left = length;
        }

        public int read() throws IOException {
            byte[] one = new byte[1];
            return read(one, 0, 1) == -1 ? -1 : one[0] & 0xff;
        }

        public int read(byte[] b, int off, int len) throws IOException {
            if (off < 0 || len < 0 || off > b.length - len)
                throw new IndexOutOfBoundsException();
            if (left <= 0)
                return -1;
            if (len == 0)
                return 0;
            int n = (int) Math.min(len, left);
            readAt(position, b, off, n);
            position += n;
            left -= n;
            return n;
        }

        public long skip(long n) {
            long step = Math.max(0, Math.min(n, left));
            position += step;
            left -= step;
            return step;
        }

        public int available() {
            return (int) Math.min(left, Integer.MAX_VALUE);
        }
    }
}
