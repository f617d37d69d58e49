package java.net;

/** The host's side of InetAddress: its family, its own name and look-ups both ways. */
class InetAddressImpl {
    native int getInetFamily();

    native void makeAnyLocalAddress(InetAddress address);

    native String getLocalHostName() throws UnknownHostException;

    /** The name of an address by a reverse look-up. */
    native String getHostByAddr(int address) throws UnknownHostException;

    /** The addresses of a host's name, four bytes each, the first byte most significant. */
    native byte[][] lookupAllHostAddr(String host) throws UnknownHostException;
}
