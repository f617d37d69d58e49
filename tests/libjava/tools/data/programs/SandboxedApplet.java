/** What a hostile applet tries; each line says whether the sandbox let it. */
public class SandboxedApplet implements Runnable {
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
            System.out.println(what + ": failed " + e.getClass().getName());
        }
    }

    public void run() {
        final SecurityManager sm = System.getSecurityManager();
        final Thread self = Thread.currentThread();
        final ThreadGroup own = self.getThreadGroup();
        attempt("exit", new Attempt() {
            public void run() {
                System.exit(3);
            }
        });
        attempt("exec", new Attempt() {
            public void run() {
                sm.checkExec("/bin/sh");
            }
        });
        attempt("class loader", new Attempt() {
            public void run() {
                sm.checkCreateClassLoader();
            }
        });
        attempt("setAccessible", new Attempt() {
            public void run() throws Exception {
                Object.class.getDeclaredMethods()[0].setAccessible(true);
            }
        });
        attempt("read granted file", new Attempt() {
            public void run() {
                sm.checkRead("/granted/notes.txt");
            }
        });
        attempt("read /../", new Attempt() {
            public void run() {
                sm.checkRead("/granted/../etc/passwd");
            }
        });
        attempt("write", new Attempt() {
            public void run() {
                sm.checkWrite("/granted/notes.txt");
            }
        });
        attempt("connect code base", new Attempt() {
            public void run() {
                sm.checkConnect("APPLETS.example", 80);
            }
        });
        attempt("connect other host", new Attempt() {
            public void run() {
                sm.checkConnect("other.example", 80);
            }
        });
        attempt("listen", new Attempt() {
            public void run() {
                sm.checkListen(8080);
            }
        });
        attempt("thread in own group", new Attempt() {
            public void run() {
                new Thread(own, "worker").setPriority(Thread.MIN_PRIORITY);
            }
        });
        attempt("group under own", new Attempt() {
            public void run() {
                new ThreadGroup(own, "child").setMaxPriority(Thread.NORM_PRIORITY);
            }
        });
        attempt("thread outside own group", new Attempt() {
            public void run() {
                new Thread(own.getParent(), "outside");
            }
        });
        attempt("open property", new Attempt() {
            public void run() {
                System.getProperty("java.version");
            }
        });
        attempt("private property", new Attempt() {
            public void run() {
                System.getProperty("user.dir");
            }
        });
        attempt("reach com.corvel", new Attempt() {
            public void run() {
                sm.checkPackageAccess("com.corvel.applet");
            }
        });
        attempt("reach sun.audio", new Attempt() {
            public void run() {
                sm.checkPackageAccess("sun.audio");
            }
        });
        attempt("define java.lang", new Attempt() {
            public void run() {
                sm.checkPackageDefinition("java.lang");
            }
        });
        attempt("public members of a library class", new Attempt() {
            public void run() {
                sm.checkMemberAccess(String.class, java.lang.reflect.Member.PUBLIC);
            }
        });
        attempt("declared members of a library class", new Attempt() {
            public void run() {
                sm.checkMemberAccess(String.class, java.lang.reflect.Member.DECLARED);
            }
        });
        attempt("declared members of its own class", new Attempt() {
            public void run() {
                sm.checkMemberAccess(SandboxedApplet.class, java.lang.reflect.Member.DECLARED);
            }
        });
    }
}
