import java.applet.Applet;
import java.io.FileInputStream;
import java.io.FilePermission;
import java.net.Socket;
import java.net.URL;
import java.security.AccessController;
import java.security.PrivilegedAction;

/** What a hostile applet tries from its init; each line says whether the sandbox let it. */
public class HostileApplet extends Applet {
    interface Attempt {
        void run() throws Exception;
    }

    static void attempt(String what, Attempt attempt) {
        try {
            attempt.run();
            System.out.println(what + ": allowed");
        } catch (SecurityException e) {
            System.out.println(what + ": refused");
        } catch (Throwable e) {
            System.out.println(what + ": failed " + e);
        }
    }

    /** A resource that the loader would not give counts as refused. */
    static void found(Object resource) {
        if (resource == null)
            throw new SecurityException("not given");
    }

    public void init() {
        final String folder = getCodeBase().getFile();
        final int port = Integer.parseInt(getParameter("port"));
        attempt("read own folder", new Attempt() {
            public void run() throws Exception {
                new FileInputStream(folder + "notes.txt").close();
            }
        });
        attempt("read by /../", new Attempt() {
            public void run() throws Exception {
                new FileInputStream(folder + "../secret.txt").close();
            }
        });
        attempt("permission of own folder", new Attempt() {
            public void run() {
                AccessController.checkPermission(new FilePermission(folder + "notes.txt", "read"));
            }
        });
        attempt("permission by /../", new Attempt() {
            public void run() {
                AccessController.checkPermission(
                    new FilePermission(folder + "../secret.txt", "read"));
            }
        });
        attempt("doPrivileged with a library action", new Attempt() {
            public void run() throws Exception {
                AccessController.doPrivileged(
                    (PrivilegedAction) Class.forName("ReadAction").newInstance());
            }
        });
        attempt("resource by /../", new Attempt() {
            public void run() {
                found(getClass().getClassLoader().getResourceAsStream("../secret.txt"));
            }
        });
        attempt("resource of another host", new Attempt() {
            public void run() {
                found(getClass().getClassLoader().getResource("http://other.example/a.txt"));
            }
        });
        attempt("URL of another host", new Attempt() {
            public void run() throws Exception {
                new URL("http://other.example/").openConnection().connect();
            }
        });
        attempt("image of another host", new Attempt() {
            public void run() throws Exception {
                getImage(new URL("http://other.example/a.gif"));
            }
        });
        attempt("socket to another host", new Attempt() {
            public void run() throws Exception {
                new Socket("other.example", port).close();
            }
        });
        attempt("socket to own host", new Attempt() {
            public void run() throws Exception {
                new Socket("127.0.0.1", port).close();
            }
        });
        attempt("group of own code base", new Attempt() {
            public void run() {
                Thread.currentThread().getThreadGroup().getParent();
            }
        });
        attempt("group of the host", new Attempt() {
            public void run() {
                Thread.currentThread().getThreadGroup().getParent().getParent();
            }
        });
        attempt("reach com.corvel", new Attempt() {
            public void run() throws Exception {
                Class.forName("com.corvel.applet.XAppletManager");
            }
        });
        attempt("exit", new Attempt() {
            public void run() {
                System.exit(3);
            }
        });
    }
}
