package java.io;

import java.security.Permission;
import sun.security.PermissionActions;

/**
 * The right to read, write, execute or delete files: one file, the files of a folder ("dir/*"),
 * everything below a folder ("dir/-"), or "<<ALL FILES>>". Paths are compared in their canonical
 * form, so that ".." cannot climb out of a folder that was granted; a path that has no canonical
 * form grants nothing.
 */
public final class FilePermission extends Permission {
    private static final long serialVersionUID = 7930732926638008763L;

    private static final String ALL_FILES = "<<ALL FILES>>";
    private static final int EXECUTE = 0x1;
    private static final int WRITE = 0x2;
    private static final int READ = 0x4;
    private static final int DELETE = 0x8;
    /** The actions in the order getActions lists them, and their bits. */
    private static final String[] ACTION_NAMES = {"read", "write", "execute", "delete"};
    private static final int[] ACTION_BITS = {READ, WRITE, EXECUTE, DELETE};

    /** What the name covers. */
    private static final int ONE_FILE = 0;
    private static final int FOLDER = 1;
    private static final int TREE = 2;
    private static final int EVERY_FILE = 3;

    private String actions;
    private transient int mask;
    private transient int kind;
    /** The canonical path; a folder's ends with the separator. Null when it has none. */
    private transient String cpath;

    public FilePermission(String path, String actions) {
        super(path);
        if (path == null)
            throw new NullPointerException("name can't be null");
        mask = parse(actions);
        resolve(path);
    }

    private static int parse(String actions) {
        return PermissionActions.parse(actions, ACTION_NAMES, ACTION_BITS);
    }

    private void resolve(String path) {
        if (path.equals(ALL_FILES)) {
            kind = EVERY_FILE;
            return;
        }
        String p = path.replace('/', File.separatorChar);
        String sep = File.separator;
        kind = ONE_FILE;
        if (p.equals("-") || p.endsWith(sep + "-"))
            kind = TREE;
        else if (p.equals("*") || p.endsWith(sep + "*"))
            kind = FOLDER;
        if (kind != ONE_FILE)
            p = p.length() == 1 ? "." : p.substring(0, p.length() - 1);
        try {
            String canonical = new File(p).getCanonicalPath();
            if (kind != ONE_FILE && !canonical.endsWith(sep))
                canonical += sep;
            cpath = canonical;
        } catch (IOException e) {
            cpath = null;
        }
    }

    public boolean implies(Permission p) {
        if (!(p instanceof FilePermission))
            return false;
        FilePermission that = (FilePermission) p;
        return (mask & that.mask) == that.mask && impliesPath(that);
    }

    private boolean impliesPath(FilePermission that) {
        if (kind == EVERY_FILE)
            return true;
        if (that.kind == EVERY_FILE || cpath == null || that.cpath == null)
            return false;
        switch (kind) {
        case TREE:
            return that.cpath.startsWith(cpath)
                    && (that.kind != ONE_FILE || that.cpath.length() > cpath.length());
        case FOLDER:
            if (that.kind == FOLDER)
                return that.cpath.equals(cpath);
            if (that.kind != ONE_FILE)
                return false;
            int last = that.cpath.lastIndexOf(File.separatorChar);
            return that.cpath.length() > cpath.length()
                    && that.cpath.substring(0, last + 1).equals(cpath);
        default:
            return that.kind == ONE_FILE && that.cpath.equals(cpath);
        }
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof FilePermission))
            return false;
        FilePermission that = (FilePermission) obj;
        return mask == that.mask && kind == that.kind
                && (cpath == null ? getName().equals(that.getName()) && that.cpath == null
                                  : cpath.equals(that.cpath));
    }

    public int hashCode() {
        return cpath == null ? getName().hashCode() : cpath.hashCode();
    }

    public String getActions() {
        if (actions == null)
            actions = PermissionActions.format(mask, ACTION_NAMES, ACTION_BITS);
        return actions;
    }

    // The form holds the name and the actions; the rest comes from them again.
    private synchronized void writeObject(ObjectOutputStream out) throws IOException {
        getActions();
        out.defaultWriteObject();
    }

    private synchronized void readObject(ObjectInputStream in)
            throws IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (getName() == null)
            throw new InvalidObjectException("no path");
        try {
            mask = parse(actions);
        } catch (IllegalArgumentException e) {
            throw new InvalidObjectException(e.getMessage());
        }
        actions = null;
        resolve(getName());
    }
}
