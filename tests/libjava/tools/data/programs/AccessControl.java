import java.io.FilePermission;
import java.io.IOException;
import java.io.InputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.lang.reflect.ReflectPermission;
import java.net.SocketPermission;
import java.net.URL;
import java.security.AccessControlContext;
import java.security.AccessControlException;
import java.security.AccessController;
import java.security.AllPermission;
import java.security.CodeSource;
import java.security.Permission;
import java.security.PermissionCollection;
import java.security.Permissions;
import java.security.PrivilegedAction;
import java.security.PrivilegedActionException;
import java.security.PrivilegedExceptionAction;
import java.security.ProtectionDomain;
import java.security.SecureClassLoader;
import java.util.PropertyPermission;

// Permissions and what they imply, and the access controller: privileged actions, their
// exceptions, the domains of restricted code on the stack, and a security manager that refuses.
public class AccessControl {
    static void print(String what, String value) {
        System.out.println(what + ": " + value);
    }

    static String sep = File.separator;

    static String path(String p) {
        return p.replace('/', File.separatorChar);
    }

    static final int FILE_ACTIONS = 0;
    static final int SOCKET_ACTIONS = 1;
    static final int PROPERTY_ACTIONS = 2;

    /** Why a permission of that kind refuses the action list, or " accepted". */
    static String refusal(int kind, String actions) {
        try {
            if (kind == FILE_ACTIONS)
                new FilePermission(path("/x"), actions);
            else if (kind == SOCKET_ACTIONS)
                new SocketPermission("127.0.0.1", actions);
            else
                new PropertyPermission("a", actions);
            return " accepted";
        } catch (RuntimeException e) {
            return " " + e.getClass().getName() + " " + e.getMessage();
        }
    }

    static void implies(String what, Permission a, Permission b) {
        print(what, a.implies(b) + " " + b.implies(a));
    }

    /** Checks a permission on the current stack: "granted" or the exception's class. */
    public static String check(Permission p) {
        try {
            AccessController.checkPermission(p);
            return "granted";
        } catch (AccessControlException e) {
            return "denied " + (e.getPermission() == p);
        }
    }

    /** An action of trusted code that checks a permission. */
    public static class CheckAction implements PrivilegedAction {
        private final Permission permission;

        public CheckAction(Permission permission) {
            this.permission = permission;
        }

        public Object run() {
            return check(permission);
        }
    }

    /** Trusted code that reads a property under its own privilege, for whoever calls it. */
    public static String privilegedCheck(final Permission p) {
        return (String) AccessController.doPrivileged(new CheckAction(p));
    }

    /** Trusted code that checks a permission on a thread that it is given to run on. */
    public static class CheckRunnable implements Runnable {
        private final Permission permission;
        private final String[] answer;

        public CheckRunnable(Permission permission, String[] answer) {
            this.permission = permission;
            this.answer = answer;
        }

        public void run() {
            answer[0] = check(permission);
        }
    }

    public static class BaseAction implements PrivilegedAction {
        public Object run() {
            return "inherited run";
        }
    }

    public static class DerivedAction extends BaseAction {
    }

    /** What the restricted class is asked to do. */
    public interface Probe {
        String probe(String what);
    }

    /** Loads the restricted class from the class path, in a domain of its own. */
    static class RestrictedLoader extends SecureClassLoader {
        RestrictedLoader() {
            super(AccessControl.class.getClassLoader());
        }

        protected synchronized Class loadClass(String name, boolean resolve)
                throws ClassNotFoundException {
            if (!name.startsWith("AccessControlRestricted"))
                return super.loadClass(name, resolve);
            Class c = findLoadedClass(name);
            if (c != null)
                return c;
            try {
                InputStream in = AccessControl.class.getResourceAsStream(name + ".class");
                ByteArrayOutputStream bytes = new ByteArrayOutputStream();
                byte[] block = new byte[512];
                for (int n; (n = in.read(block)) > 0;)
                    bytes.write(block, 0, n);
                byte[] b = bytes.toByteArray();
                CodeSource cs = new CodeSource(new URL("file:/restricted/"), null);
                return defineClass(name, b, 0, b.length, cs);
            } catch (IOException e) {
                throw new ClassNotFoundException(name);
            }
        }

        protected PermissionCollection getPermissions(CodeSource cs) {
            Permissions p = new Permissions();
            p.add(new PropertyPermission("user.*", "read"));
            p.add(new FilePermission(path("/data/-"), "read"));
            return p;
        }
    }

    public static void main(String[] args) throws Exception {
        implies("file tree and file", new FilePermission(path("/data/-"), "read"),
                new FilePermission(path("/data/a/b.txt"), "read"));
        implies("file folder and file", new FilePermission(path("/data/*"), "read,write"),
                new FilePermission(path("/data/b.txt"), "write"));
        implies("file folder and nested file", new FilePermission(path("/data/*"), "read"),
                new FilePermission(path("/data/a/b.txt"), "read"));
        implies("file tree and climbing out", new FilePermission(path("/data/-"), "read"),
                new FilePermission(path("/data/../etc/passwd"), "read"));
        implies("file read and write", new FilePermission(path("/data/x"), "read"),
                new FilePermission(path("/data/x"), "write"));
        implies("all files", new FilePermission("<<ALL FILES>>", "read,write,execute,delete"),
                new FilePermission(path("/anything"), "delete"));
        implies("tree and tree", new FilePermission(path("/data/-"), "read"),
                new FilePermission(path("/data/a/-"), "read"));
        print("file actions", new FilePermission(path("/x"), "write, READ,delete").getActions());
        implies("property wildcard", new PropertyPermission("user.*", "read"),
                new PropertyPermission("user.home", "read"));
        implies("property write", new PropertyPermission("user.*", "read"),
                new PropertyPermission("user.home", "write"));
        implies("property star", new PropertyPermission("*", "read,write"),
                new PropertyPermission("java.version", "read"));
        implies("property prefix", new PropertyPermission("user.*", "read"),
                new PropertyPermission("username", "read"));
        print("property actions", new PropertyPermission("a", "write,read").getActions());
        implies("runtime wildcard", new RuntimePermission("accessClassInPackage.*"),
                new RuntimePermission("accessClassInPackage.sun.misc"));
        implies("runtime names", new RuntimePermission("exitVM"),
                new RuntimePermission("exitVM"));
        implies("kinds differ", new RuntimePermission("*"),
                new ReflectPermission("suppressAccessChecks"));
        implies("socket ports", new SocketPermission("127.0.0.1:1024-", "connect"),
                new SocketPermission("127.0.0.1:8080", "connect"));
        implies("socket low port", new SocketPermission("127.0.0.1:1024-", "connect"),
                new SocketPermission("127.0.0.1:80", "connect"));
        implies("socket any host", new SocketPermission("*", "connect,accept"),
                new SocketPermission("127.0.0.1:80", "accept"));
        implies("socket listen", new SocketPermission("127.0.0.1", "connect"),
                new SocketPermission("127.0.0.1", "listen"));
        print("socket actions", new SocketPermission("127.0.0.1", "accept,connect").getActions());
        implies("all permission", new AllPermission(), new FilePermission(path("/x"), "read"));
        try {
            new FilePermission(path("/x"), "jump");
            print("bad action", "accepted");
        } catch (IllegalArgumentException e) {
            print("bad action", e.getClass().getName());
        }
        // Socket permissions are left out of the empty lists, which later Javas refuse otherwise.
        String[] badActions = {null, "", " , ", "read,,fly", "connect;accept"};
        for (int i = 0; i < badActions.length; i++) {
            String refused = refusal(FILE_ACTIONS, badActions[i]);
            if (i >= 2)
                refused += refusal(SOCKET_ACTIONS, badActions[i]);
            print("bad actions \"" + badActions[i] + "\"",
                    refused + refusal(PROPERTY_ACTIONS, badActions[i]));
        }
        print("mixed case and spaces", new SocketPermission("127.0.0.1", " Listen ,ACCEPT")
                .getActions() + " " + new PropertyPermission("a", "WRITE").getActions());

        Permissions perms = new Permissions();
        perms.add(new FilePermission(path("/data/*"), "read"));
        perms.add(new RuntimePermission("exitVM"));
        print("collection", perms.implies(new FilePermission(path("/data/x"), "read")) + " "
                + perms.implies(new RuntimePermission("exitVM")) + " "
                + perms.implies(new RuntimePermission("setIO")) + " "
                + perms.implies(new PropertyPermission("a", "read")));
        perms.add(new AllPermission());
        print("collection with all", "" + perms.implies(new PropertyPermission("a", "read")));
        perms.setReadOnly();
        try {
            perms.add(new RuntimePermission("x"));
            print("read-only collection", "added");
        } catch (SecurityException e) {
            print("read-only collection", e.getClass().getName());
        }
        CodeSource base = new CodeSource(new URL("http://example.com/applets/-"), null);
        print("code source tree", "" + base.implies(new CodeSource(new URL("http://example.com/applets/a/b.jar"), null)));
        print("code source other host", "" + base.implies(new CodeSource(new URL("http://other.org/applets/a.jar"), null)));
        CodeSource folder = new CodeSource(new URL("http://example.com/applets/*"), null);
        print("code source folder", folder.implies(new CodeSource(new URL("http://example.com/applets/a.jar"), null))
                + " " + folder.implies(new CodeSource(new URL("http://example.com/applets/x/a.jar"), null)));

        // The access controller over domains built here.
        Permissions readData = new Permissions();
        readData.add(new FilePermission(path("/data/-"), "read"));
        ProtectionDomain limited = new ProtectionDomain(null, readData);
        AccessControlContext restricted = new AccessControlContext(new ProtectionDomain[] {limited});
        print("trusted stack", check(new RuntimePermission("exitVM")));
        print("context read", AccessController.doPrivileged(
                new CheckAction(new FilePermission(path("/data/f"), "read")), restricted).toString());
        print("context write", AccessController.doPrivileged(
                new CheckAction(new FilePermission(path("/data/f"), "write")), restricted).toString());
        try {
            restricted.checkPermission(new RuntimePermission("exitVM"));
            print("context check", "granted");
        } catch (AccessControlException e) {
            print("context check", e.getClass().getName());
        }
        print("own context", "" + (AccessController.getContext() != null));

        // Exceptions of privileged actions.
        try {
            AccessController.doPrivileged(new PrivilegedExceptionAction() {
                public Object run() throws Exception {
                    throw new IOException("gone");
                }
            });
        } catch (PrivilegedActionException e) {
            print("checked exception", e.getException().getClass().getName() + " "
                    + e.getException().getMessage());
        }
        try {
            AccessController.doPrivileged(new PrivilegedExceptionAction() {
                public Object run() throws Exception {
                    throw new IllegalStateException("state");
                }
            });
        } catch (IllegalStateException e) {
            print("runtime exception", e.getMessage());
        }
        try {
            AccessController.doPrivileged(new PrivilegedExceptionAction() {
                public Object run() throws Exception {
                    throw new LinkageError("link");
                }
            });
        } catch (LinkageError e) {
            print("error", e.getMessage());
        }
        try {
            AccessController.doPrivileged(new PrivilegedAction() {
                public Object run() {
                    throw new ArrayStoreException("store");
                }
            });
        } catch (ArrayStoreException e) {
            print("runtime exception of an action", e.getMessage());
        }
        print("inherited run", (String) AccessController.doPrivileged(new DerivedAction()));
        try {
            AccessController.doPrivileged((PrivilegedAction) null);
        } catch (NullPointerException e) {
            print("null action", e.getClass().getName());
        }

        // Code of a restricted domain.
        Class restrictedClass = new RestrictedLoader().loadClass("AccessControlRestricted");
        Probe probe = (Probe) restrictedClass.newInstance();
        print("restricted domain", "" + (restrictedClass.getProtectionDomain().getCodeSource() != null));
        String[] probes = {"direct", "own privilege", "trusted action", "trusted helper",
                "granted file", "granted property", "thread"};
        for (int i = 0; i < probes.length; i++)
            print("restricted " + probes[i], probe.probe(probes[i]));

        // A security manager that refuses reflection's overrides and asks the controller for
        // the rest.
        System.setSecurityManager(new SecurityManager() {
            public void checkPermission(Permission p) {
                if (p instanceof ReflectPermission)
                    throw new SecurityException("no");
                AccessController.checkPermission(p);
            }
        });
        try {
            AccessControl.class.getDeclaredMethod("check", new Class[] {Permission.class})
                    .setAccessible(true);
            print("setAccessible", "allowed");
        } catch (SecurityException e) {
            print("setAccessible", e.getClass().getName());
        }
        print("manager from trusted code", privilegedCheck(new PropertyPermission("user.home", "read")));
        print("manager from restricted code", probe.probe("manager"));
    }
}
