package java.security;

/**
 * A named permission without actions. A name is dotted; "*" alone, or after the last dot, is a
 * wildcard for every name below it ("java.*" implies "java.lang", "*" implies everything).
 */
public abstract class BasicPermission extends Permission {
    private static final long serialVersionUID = 6279438298436773498L;

    private transient boolean wildcard;
    /** The name without its "*"; for "x.*" it keeps the dot. */
    private transient String path;

    public BasicPermission(String name) {
        super(name);
        init(name);
    }

    /** The actions are ignored. */
    public BasicPermission(String name, String actions) {
        super(name);
        init(name);
    }

    private void init(String name) {
        if (name == null)
            throw new NullPointerException("name can't be null");
        if (name.length() == 0)
            throw new IllegalArgumentException("name can't be empty");
        if (name.equals("*")) {
            wildcard = true;
            path = "";
        } else if (name.endsWith(".*")) {
            wildcard = true;
            path = name.substring(0, name.length() - 1);
        } else {
            path = name;
        }
    }

    public boolean implies(Permission p) {
        if (p == null || p.getClass() != getClass())
            return false;
        BasicPermission that = (BasicPermission) p;
        if (wildcard) {
            if (that.wildcard)
                return that.path.startsWith(path);
            return that.path.length() > path.length() && that.path.startsWith(path);
        }
        return !that.wildcard && path.equals(that.path);
    }

    public boolean equals(Object obj) {
        if (obj == this)
            return true;
        if (obj == null || obj.getClass() != getClass())
            return false;
        return getName().equals(((BasicPermission) obj).getName());
    }

    public int hashCode() {
        return getName().hashCode();
    }

    public String getActions() {
        return "";
    }

    // Only the name is written; the wildcard and the path come from it again.
    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        try {
            init(getName());
        } catch (RuntimeException e) {
            throw new java.io.InvalidObjectException("invalid permission name: " + getName());
        }
    }
}
