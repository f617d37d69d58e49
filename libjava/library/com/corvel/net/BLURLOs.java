package com.corvel.net;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;

/**
 * The body of a connection's request. The browser takes a body only before the request starts,
 * so the bytes are collected here and the request goes out when the stream closes, or when the
 * response is first asked for.
 */
class BLURLOs extends OutputStream {
    private final BLURLConn conn;
    private final byte[] buf = new byte[1];
    private ByteArrayOutputStream postData;
    private boolean closed;

    BLURLOs(BLURLConn conn) {
        this.conn = conn;
    }

    public void write(int b) throws IOException {
        buf[0] = (byte) b;
        write(buf, 0, 1);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (closed) {
            throw new IOException("stream closed");
        }
        if (off < 0 || len < 0 || off > b.length) {
            throw new IndexOutOfBoundsException();
        }
        if (len > b.length - off) {
            len = b.length - off;
        }
        if (postData == null) {
            postData = new ByteArrayOutputStream();
        }
        postData.write(b, off, len);
    }

    /** Sends the request with what was written; a second close does nothing. */
    public void close() throws IOException {
        if (closed) {
            return;
        }
        closed = true;
        conn.closeOut(postData == null ? null : postData.toByteArray());
    }
}
