package java.io;

/** An open file, socket or standard stream of the host, by its descriptor number. */
public final class FileDescriptor {
    // The natives read "fd" by name: 0 none, -1 to -3 the standard streams, else handle + 1.
    private int fd;

    private static final int STDIN = 0;
    private static final int STDOUT = 1;
    private static final int STDERR = 2;

    public static final FileDescriptor in = initSystemFD(new FileDescriptor(), STDIN);
    public static final FileDescriptor out = initSystemFD(new FileDescriptor(), STDOUT);
    public static final FileDescriptor err = initSystemFD(new FileDescriptor(), STDERR);

    public FileDescriptor() {
    }

    public native boolean valid();

    public native void sync() throws SyncFailedException;

    /** Makes fdObj the standard stream number n (0 input, 1 output, 2 error). */
    private static native FileDescriptor initSystemFD(FileDescriptor fdObj, int n);
}
