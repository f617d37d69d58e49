package java.net;

/** A datagram to send, or the room for one to be received: a buffer, the length used of it, and
 * the address and port it goes to or came from. */
public final class DatagramPacket {
    // The natives read and write these four by name. After a receive, length is the count that
    // arrived.
    byte[] buf;
    int length;
    InetAddress address;
    int port;

    /** Room for a datagram of up to `ilength` bytes. */
    public DatagramPacket(byte[] ibuf, int ilength) {
        setData(ibuf);
        setLength(ilength);
    }

    /** A datagram of the first `ilength` bytes, for `iaddr` at `iport`. */
    public DatagramPacket(byte[] ibuf, int ilength, InetAddress iaddr, int iport) {
        this(ibuf, ilength);
        setAddress(iaddr);
        setPort(iport);
    }

    public synchronized InetAddress getAddress() {
        return address;
    }

    public synchronized int getPort() {
        return port;
    }

    public synchronized byte[] getData() {
        return buf;
    }

    public synchronized int getLength() {
        return length;
    }

    public synchronized void setAddress(InetAddress iaddr) {
        address = iaddr;
    }

    public synchronized void setPort(int iport) {
        if (iport < 0 || iport > Socket.HIGHEST_PORT)
            throw new IllegalArgumentException("Port out of range:" + iport);
        port = iport;
    }

    /** A new buffer; the length is cut to it when longer. */
    public synchronized void setData(byte[] ibuf) {
        if (ibuf == null)
            throw new NullPointerException("null packet buffer");
        buf = ibuf;
        if (length > ibuf.length)
            length = ibuf.length;
    }

    public synchronized void setLength(int ilength) {
        if (ilength < 0 || ilength > buf.length)
            throw new IllegalArgumentException("illegal length");
        length = ilength;
    }
}
