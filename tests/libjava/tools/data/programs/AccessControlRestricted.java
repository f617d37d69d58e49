import java.io.FilePermission;
import java.io.File;
import java.security.AccessController;
import java.security.PrivilegedAction;
import java.util.PropertyPermission;

// Code that its loader gave a domain of its own: it may read files below /data and user
// properties, nothing else, whatever trusted code it calls.
public class AccessControlRestricted implements AccessControl.Probe {
    public String probe(String what) {
        final RuntimePermission exit = new RuntimePermission("exitVM");
        if (what.equals("direct"))
            return AccessControl.check(exit);
        if (what.equals("own privilege"))
            return (String) AccessController.doPrivileged(new PrivilegedAction() {
                public Object run() {
                    return AccessControl.check(exit);
                }
            });
        if (what.equals("trusted action"))
            return (String) AccessController.doPrivileged(new AccessControl.CheckAction(exit));
        if (what.equals("trusted helper"))
            return AccessControl.privilegedCheck(exit);
        if (what.equals("granted file"))
            return AccessControl.check(new FilePermission(
                    File.separator + "data" + File.separator + "x", "read"));
        if (what.equals("granted property"))
            return (String) AccessController.doPrivileged(
                    new AccessControl.CheckAction(new PropertyPermission("user.name", "read")));
        if (what.equals("thread")) {
            String[] answer = new String[1];
            Thread t = new Thread(new AccessControl.CheckRunnable(exit, answer));
            t.start();
            try {
                t.join();
            } catch (InterruptedException e) {
                return "interrupted";
            }
            return answer[0];
        }
        try {
            System.getSecurityManager().checkPermission(new PropertyPermission("java.home", "read"));
            return "granted";
        } catch (SecurityException e) {
            return e.getClass().getName();
        }
    }
}
