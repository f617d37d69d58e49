package java.lang;

/** The virtual machine's debug-message sink, for tracing the library itself. */
final class DOS {
    private DOS() {
    }

    /** Hands data[offset, offset + count) to the sink, or the digits of number when data is null. */
    static native void msg(byte[] data, int offset, int count, int number);
}
