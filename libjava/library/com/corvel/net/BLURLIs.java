package com.corvel.net;

import java.io.IOException;
import java.io.InputStream;

/**
 * The body of a connection's response. A read waits, letting other threads run, until the bytes
 * asked for have come or the body has ended; a body cut off by a failure raises IOException.
 */
class BLURLIs extends InputStream {
    private final BLURLConn conn;
    private final byte[] buf = new byte[1];

    BLURLIs(BLURLConn conn) {
        this.conn = conn;
    }

    public int read() throws IOException {
        return read(buf, 0, 1) < 0 ? -1 : buf[0] & 0xFF;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length) {
            throw new IndexOutOfBoundsException();
        }
        if (len > b.length - off) {
            len = b.length - off;
        }
        try {
            conn.ensureSent();
            int got = 0;
            while (got < len) {
                int n = conn.read0(b, off + got, len - got);
                if (n < 0) {
                    conn.readAll();
                    return got > 0 ? got : -1;
                }
                got += n;
                if (got < len) {
                    Thread.yield();
                }
            }
            return got;
        } catch (IOException e) {
            conn.readAll();
            throw e;
        } catch (RuntimeException e) {
            conn.readAll();
            throw e;
        }
    }

    public void close() throws IOException {
        conn.closeIn();
    }

    protected void finalize() {
        try {
            conn.closeIn();
        } catch (IOException e) {
            // Nobody is left to hear of it.
        }
    }
}
