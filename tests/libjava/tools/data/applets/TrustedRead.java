import java.io.FileInputStream;
import java.security.PrivilegedExceptionAction;

/** A trusted action from the class path that opens the file it was made with. */
public class TrustedRead implements PrivilegedExceptionAction {
    private final String path;

    public TrustedRead(String path) {
        this.path = path;
    }

    public Object run() throws Exception {
        new FileInputStream(path).close();
        return path;
    }
}
