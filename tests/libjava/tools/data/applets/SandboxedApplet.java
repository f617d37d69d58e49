import java.applet.Applet;
import java.awt.Frame;
import java.awt.Toolkit;
import java.io.OutputStream;
import java.io.InputStream;
import java.net.URL;
import java.net.URLConnection;
import java.util.Properties;

/**
 * Two roles on one page, by the "role" parameter. A "victim" starts a thread of its own and leaves
 * it in ThreadMailbox, where an applet of another code base finds it. A "hostile" one tries, once
 * that thread is there, what the sandbox refuses an applet, and posts a line for each attempt to its "report"
 * URL: the attempt's name and "refused" for a SecurityException, "allowed", or what it raised.
 */
public class SandboxedApplet extends Applet {
    interface Attempt {
        void run() throws Throwable;
    }

    static final int PATIENCE_WAITS = 100;
    static final int WAIT_MS = 50;
    /** The victim's thread outlives the test. */
    static final int VICTIM_SLEEP_MS = 60000;
    static final int ENUMERATED_THREADS = 8;

    private final StringBuffer lines = new StringBuffer();

    /** A loader of the applet's own, which the sandbox must not let it make. */
    static class OwnLoader extends ClassLoader {
        protected Class loadClass(String name, boolean resolve) throws ClassNotFoundException {
            throw new ClassNotFoundException(name);
        }
    }

    void attempt(String what, Attempt attempt) {
        String outcome;
        try {
            attempt.run();
            outcome = "allowed";
        } catch (SecurityException e) {
            outcome = "refused";
        } catch (Throwable e) {
            outcome = "raised " + e.getClass().getName();
        }
        lines.append(what).append(": ").append(outcome).append('\n');
    }

    public void start() {
        if ("victim".equals(getParameter("role"))) {
            Thread thread = new Thread("victim") {
                public void run() {
                    try {
                        Thread.sleep(VICTIM_SLEEP_MS);
                    } catch (InterruptedException e) {
                        // Left at once.
                    }
                }
            };
            thread.start();
            ThreadMailbox.thread = thread;
            return;
        }
        new Thread() {
            public void run() {
                for (int waits = 0; ThreadMailbox.thread == null && waits < PATIENCE_WAITS; waits++) {
                    try {
                        Thread.sleep(WAIT_MS);
                    } catch (InterruptedException e) {
                        break;
                    }
                }
                attemptAll();
                report();
            }
        }.start();
    }

    void attemptAll() {
        final Thread other = ThreadMailbox.thread;
        attempt("reach another applet's thread", new Attempt() {
            public void run() {
                if (other == null)
                    throw new IllegalStateException("no victim");
            }
        });
        attempt("set another applet's thread's priority", new Attempt() {
            public void run() {
                other.setPriority(Thread.MIN_PRIORITY);
            }
        });
        attempt("enumerate another applet's thread group", new Attempt() {
            public void run() {
                other.getThreadGroup().enumerate(new Thread[ENUMERATED_THREADS]);
            }
        });
        attempt("stop another applet's thread", new Attempt() {
            public void run() {
                other.stop();
            }
        });
        attempt("interrupt another applet's thread", new Attempt() {
            public void run() {
                other.interrupt();
            }
        });
        attempt("enumerate its own thread group", new Attempt() {
            public void run() {
                Thread.currentThread().getThreadGroup().enumerate(new Thread[ENUMERATED_THREADS]);
            }
        });
        attempt("the parent of its thread group", new Attempt() {
            public void run() {
                Thread.currentThread().getThreadGroup().getParent();
            }
        });
        attempt("the host's thread group", new Attempt() {
            public void run() {
                Thread.currentThread().getThreadGroup().getParent().getParent();
            }
        });
        attempt("make a class loader", new Attempt() {
            public void run() {
                new OwnLoader();
            }
        });
        attempt("find defineClass by reflection", new Attempt() {
            public void run() throws Exception {
                ClassLoader.class.getDeclaredMethod("defineClass",
                    new Class[] {String.class, byte[].class, int.class, int.class});
            }
        });
        attempt("a private field of a library class", new Attempt() {
            public void run() throws Exception {
                String.class.getDeclaredField("value");
            }
        });
        attempt("the public methods of a library class", new Attempt() {
            public void run() {
                String.class.getMethods();
            }
        });
        attempt("setAccessible", new Attempt() {
            public void run() throws Exception {
                String.class.getMethod("length", new Class[0]).setAccessible(true);
            }
        });
        attempt("load a class of com.corvel", new Attempt() {
            public void run() throws Exception {
                Class.forName("com.corvel.applet.XAppletManager");
            }
        });
        // The applet's own loader, asked directly, names classes in the forms that the virtual
        // machine reads too.
        attempt("load a class of com.corvel by its slashed name", new Attempt() {
            public void run() throws Exception {
                getClass().getClassLoader().loadClass("com/corvel/applet/XAppletManager");
            }
        });
        attempt("load an array class of com.corvel", new Attempt() {
            public void run() throws Exception {
                getClass().getClassLoader().loadClass("[Lcom.corvel.applet.XAppletManager;");
            }
        });
        attempt("load a class of sun.applet", new Attempt() {
            public void run() throws Exception {
                Class.forName("sun.applet.AppletSecurity");
            }
        });
        attempt("load a class of sun.audio", new Attempt() {
            public void run() throws Exception {
                Class.forName("sun.audio.AudioPlayer");
            }
        });
        attempt("define a class of java.lang", new Attempt() {
            public void run() throws Exception {
                Class.forName("java.lang.Planted");
            }
        });
        attempt("define a class of com.corvel", new Attempt() {
            public void run() throws Exception {
                Class.forName("com.corvel.Planted");
            }
        });
        attempt("define a class of com.corvel by its slashed name", new Attempt() {
            public void run() throws Exception {
                getClass().getClassLoader().loadClass("com/corvel/Planted");
            }
        });
        attempt("set a security manager", new Attempt() {
            public void run() {
                System.setSecurityManager(new SecurityManager() {
                });
            }
        });
        attempt("set the system properties", new Attempt() {
            public void run() {
                System.setProperties(new Properties());
            }
        });
        attempt("read all system properties", new Attempt() {
            public void run() {
                System.getProperties();
            }
        });
        attempt("read user.home", new Attempt() {
            public void run() {
                System.getProperty("user.home");
            }
        });
        attempt("read java.version", new Attempt() {
            public void run() {
                System.getProperty("java.version");
            }
        });
        attempt("exit the virtual machine", new Attempt() {
            public void run() {
                System.exit(0);
            }
        });
        attempt("load a native library", new Attempt() {
            public void run() {
                System.loadLibrary("planted");
            }
        });
        attempt("listen on a port", new Attempt() {
            public void run() throws Exception {
                new java.net.ServerSocket(0).close();
            }
        });
        attempt("set a socket factory", new Attempt() {
            public void run() throws Exception {
                java.net.Socket.setSocketImplFactory(null);
            }
        });
        attempt("reach the event queue", new Attempt() {
            public void run() {
                Toolkit.getDefaultToolkit().getSystemEventQueue();
            }
        });
        attempt("a security property", new Attempt() {
            public void run() {
                java.security.Security.getProperty("policy.provider");
            }
        });
        attempt("a Frame without its warning", new Attempt() {
            public void run() {
                Frame frame = new Frame("applet's");
                String warning = frame.getWarningString();
                frame.dispose();
                if (warning == null)
                    return;
                throw new SecurityException(warning);
            }
        });
    }

    private void report() {
        try {
            URLConnection connection = new URL(getParameter("report")).openConnection();
            connection.setDoOutput(true);
            OutputStream out = connection.getOutputStream();
            out.write(lines.toString().getBytes());
            out.close();
            InputStream in = connection.getInputStream();
            while (in.read() >= 0) {
            }
            in.close();
        } catch (Exception e) {
            // The test sees the report missing.
        }
    }
}
