import java.io.FilePermission;
import java.security.AccessController;
import java.security.PrivilegedAction;

/** A trusted action, on the class path, that asks to read the file that `path` names. */
public class ReadAction implements PrivilegedAction {
    static String path;

    public Object run() {
        AccessController.checkPermission(new FilePermission(path, "read"));
        return path;
    }
}
