import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;

import sun.applet.AppletSecurity;

/**
 * Runs SandboxedApplet, defined by a loader of its own as an applet's classes are, under the
 * applet sandbox, then does a few of the same things as the host. Its argument is the folder of
 * the class files.
 */
public class AppletSandbox {
    static ThreadGroup appletGroup;
    /** The applet's code base: its loader reads its classes there as the applet runs. */
    static String codeBase;
    /** The folders whose files the applet may read, as canonical paths ending in a separator. */
    static String[] grants;

    static class AppletLoader extends ClassLoader {
        private final String folder;

        AppletLoader(String folder) {
            this.folder = folder;
        }

        protected Class loadClass(String name, boolean resolve) throws ClassNotFoundException {
            Class c = findLoadedClass(name);
            if (c == null && name.startsWith("SandboxedApplet")) {
                try {
                    byte[] bytes = read(folder + "/" + name + ".class");
                    c = defineClass(name, bytes, 0, bytes.length);
                } catch (IOException e) {
                    throw new ClassNotFoundException(name + ": " + e);
                }
            }
            if (c == null)
                c = findSystemClass(name);
            if (resolve)
                resolveClass(c);
            return c;
        }
    }

    static class Sandbox extends AppletSecurity {
        protected boolean isAppletLoader(ClassLoader loader) {
            return loader instanceof AppletLoader;
        }

        protected String codeBaseHost(ClassLoader applet) {
            return "applets.example";
        }

        protected boolean mayRead(ClassLoader applet, String file) {
            for (int i = 0; i < grants.length; i++) {
                if (file.startsWith(grants[i]))
                    return true;
            }
            return false;
        }

        protected ThreadGroup appletThreadGroup(ClassLoader applet) {
            return appletGroup;
        }
    }

    static byte[] read(String path) throws IOException {
        FileInputStream in = new FileInputStream(path);
        byte[] bytes = new byte[in.available()];
        int done = 0;
        while (done < bytes.length) {
            int n = in.read(bytes, done, bytes.length - done);
            if (n < 0)
                throw new IOException("short");
            done += n;
        }
        in.close();
        return bytes;
    }

    public static void main(String[] args) throws Exception {
        codeBase = args[0];
        grants = new String[] {
            new File("/granted").getCanonicalPath() + File.separator,
            new File(codeBase).getCanonicalPath() + File.separator,
        };
        Class applet = new AppletLoader(codeBase).loadClass("SandboxedApplet");
        appletGroup = new ThreadGroup("applet");
        System.setSecurityManager(new Sandbox());
        Thread t = new Thread(appletGroup, (Runnable) applet.newInstance(), "applet-main");
        t.start();
        t.join();
        SecurityManager sm = System.getSecurityManager();
        sm.checkConnect("other.example", 80);
        sm.checkRead("/etc/passwd");
        sm.checkCreateClassLoader();
        System.out.println("host: allowed");
    }
}
