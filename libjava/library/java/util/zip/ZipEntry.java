package java.util.zip;

import java.io.UnsupportedEncodingException;

/**
 * One entry of a zip archive: its name, time, sizes, checksum, method, extra field and comment.
 * Also the little-endian fields and the texts of the format, which the archive classes share.
 */
public class ZipEntry implements ZipConstants {
    public static final int STORED = 0;
    public static final int DEFLATED = 8;

    String name;
    /** The modification time in MS-DOS form, -1 when not set. */
    long dosTime = -1;
    long crc = -1;
    long size = -1;
    long csize = -1;
    int method = -1;
    byte[] extra;
    String comment;
    /** The general-purpose flags of the headers. */
    int flag;
    /** Where the entry's local header starts in its archive. */
    long offset;

    /** Flag: sizes and checksum follow the data in a descriptor. */
    static final int FLAG_DESCRIPTOR = 8;
    /** Flag: name and comment are UTF-8. */
    static final int FLAG_UTF8 = 0x800;
    static final long MAX_32 = 0xffffffffL;
    static final int MAX_16 = 0xffff;
    /** The earliest time that MS-DOS can hold: 1980-01-01 00:00. */
    private static final long DOS_EPOCH = (1 << 21) | (1 << 16);

    public ZipEntry(String name) {
        if (name == null)
            throw new NullPointerException();
        if (name.length() > MAX_16)
            throw new IllegalArgumentException("entry name too long");
        this.name = name;
    }

    public String getName() {
        return name;
    }

    public void setTime(long time) {
        dosTime = javaToDosTime(time);
    }

    public long getTime() {
        return dosTime == -1 ? -1 : dosToJavaTime(dosTime);
    }

    public void setSize(long size) {
        if (size < 0 || size > MAX_32)
            throw new IllegalArgumentException("invalid entry size");
        this.size = size;
    }

    public long getSize() {
        return size;
    }

    public long getCompressedSize() {
        return csize;
    }

    public void setCrc(long crc) {
        if (crc < 0 || crc > MAX_32)
            throw new IllegalArgumentException("invalid entry crc-32");
        this.crc = crc;
    }

    public long getCrc() {
        return crc;
    }

    public void setMethod(int method) {
        if (method != STORED && method != DEFLATED)
            throw new IllegalArgumentException("invalid compression method");
        this.method = method;
    }

    public int getMethod() {
        return method;
    }

    public void setExtra(byte[] extra) {
        if (extra != null && extra.length > MAX_16)
            throw new IllegalArgumentException("invalid extra field length");
        this.extra = extra;
    }

    public byte[] getExtra() {
        return extra;
    }

    public void setComment(String comment) {
        this.comment = comment;
    }

    public String getComment() {
        return comment;
    }

    public boolean isDirectory() {
        return name.endsWith("/");
    }

    public String toString() {
        return name;
    }

    // MS-DOS times are local times; the library's time zone is GMT, so they are read as GMT.
    // Date: 7 bits of years since 1980, 4 of month, 5 of day; time: 5 bits of hours, 6 of
    // minutes, 5 of seconds halved.

    static long dosToJavaTime(long dos) {
        int year = (int) (dos >> 25 & 0x7f) + 1980;
        int month = (int) (dos >> 21 & 0xf);
        int day = (int) (dos >> 16 & 0x1f);
        int hour = (int) (dos >> 11 & 0x1f);
        int minute = (int) (dos >> 5 & 0x3f);
        int second = (int) (dos << 1 & 0x3e);
        long days = daysFromEpoch(year, month, day);
        return ((days * 24 + hour) * 60 + minute) * 60000L + second * 1000L;
    }

    static long javaToDosTime(long time) {
        long seconds = floorDiv(time, 1000);
        long days = floorDiv(seconds, 86400);
        int secondOfDay = (int) (seconds - days * 86400);
        // The civil date of a day count (H. Hinnant's algorithm for the proleptic Gregorian
        // calendar).
        long z = days + 719468;
        long era = floorDiv(z, 146097);
        long dayOfEra = z - era * 146097;
        long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        long mp = (5 * dayOfYear + 2) / 153;
        int day = (int) (dayOfYear - (153 * mp + 2) / 5 + 1);
        int month = (int) (mp < 10 ? mp + 3 : mp - 9);
        long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
        if (year < 1980)
            return DOS_EPOCH;
        if (year > 2107)
            year = 2107;
        return (year - 1980) << 25 | month << 21 | day << 16 | (secondOfDay / 3600) << 11
            | (secondOfDay / 60 % 60) << 5 | (secondOfDay % 60) >> 1;
    }

    private static long daysFromEpoch(int year, int month, int day) {
        long y = month <= 2 ? year - 1 : year;
        long era = floorDiv(y, 400);
        long yearOfEra = y - era * 400;
        long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
        long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        return era * 146097 + dayOfEra - 719468;
    }

    private static long floorDiv(long a, long b) {
        long q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    }

    static int get16(byte[] b, int at) {
        return (b[at] & 0xff) | (b[at + 1] & 0xff) << 8;
    }

    static long get32(byte[] b, int at) {
        return (get16(b, at) | (long) get16(b, at + 2) << 16) & MAX_32;
    }

    static void put16(byte[] b, int at, int v) {
        b[at] = (byte) v;
        b[at + 1] = (byte) (v >> 8);
    }

    static void put32(byte[] b, int at, long v) {
        put16(b, at, (int) v);
        put16(b, at + 2, (int) (v >> 16));
    }

    /** Names and comments are read as UTF-8, which a plain ASCII name also is. */
    static String text(byte[] b, int off, int len) {
        try {
            return new String(b, off, len, "UTF8");
        } catch (UnsupportedEncodingException e) {
            throw new InternalError();
        }
    }

    static byte[] bytes(String s) {
        try {
            return s.getBytes("UTF8");
        } catch (UnsupportedEncodingException e) {
            throw new InternalError();
        }
    }

    static boolean isAscii(String s) {
        for (int i = 0; i < s.length(); i++)
            if (s.charAt(i) >= 0x80)
                return false;
        return true;
    }
}
