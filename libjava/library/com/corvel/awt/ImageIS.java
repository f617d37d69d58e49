package com.corvel.awt;

import java.io.IOException;
import java.io.InputStream;

/**
 * The encoded bytes of an image as a decoder reads them: everything read so far is in `buf`,
 * `len` bytes of the `allLen` expected. `allLen` is the length announced, or, without one, a
 * length that is never reached until the stream ends, when it becomes `len`.
 */
public final class ImageIS {
    private static final int FIRST_BUFFER = 4096;
    /** The most that an announced length reserves before the bytes arrive. */
    private static final int LARGEST_FIRST_BUFFER = 65536;
    private static final int UNKNOWN_LENGTH = Integer.MAX_VALUE;

    // The decoding native reads `buf`, `len` and `allLen` by these names.
    InputStream is;
    byte[] buf;
    /** Where the bytes of the latest read begin. */
    int off;
    int len;
    int allLen;

    /** The bytes of a stream, `expectedLength` of them when it is positive. */
    public ImageIS(InputStream in, int expectedLength) {
        is = in;
        allLen = expectedLength > 0 ? expectedLength : UNKNOWN_LENGTH;
        buf = new byte[expectedLength > 0 ? Math.min(expectedLength, LARGEST_FIRST_BUFFER)
                                          : FIRST_BUFFER];
    }

    /** All the bytes at once, as an archive or an array holds them. */
    public ImageIS(byte[] data, int offset, int length) {
        buf = new byte[length];
        System.arraycopy(data, offset, buf, 0, length);
        len = length;
        allLen = length;
    }

    boolean atEnd() {
        return len >= allLen;
    }

    /** Reads what the stream has next; at its end the expected length becomes what arrived. */
    void fill() throws IOException {
        if (atEnd())
            return;
        if (len == buf.length) {
            byte[] grown = new byte[(int) Math.min(2L * buf.length, allLen)];
            System.arraycopy(buf, 0, grown, 0, len);
            buf = grown;
        }
        int count = is.read(buf, len, Math.min(buf.length, allLen) - len);
        if (count < 0) {
            allLen = len;
        } else {
            off = len;
            len += count;
        }
    }

    void close() {
        if (is == null)
            return;
        try {
            is.close();
        } catch (IOException e) {
            // The bytes are all read: nothing is lost.
        }
        is = null;
    }
}
