package java.util;

import java.security.BasicPermission;
import java.security.Permission;
import sun.security.PermissionActions;

/** The right to read or write system properties, by name as BasicPermission names them. */
public final class PropertyPermission extends BasicPermission {
    private static final long serialVersionUID = 885438825399942851L;

    private static final int READ = 0x1;
    private static final int WRITE = 0x2;
    /** The actions in the order getActions lists them, and their bits. */
    private static final String[] ACTION_NAMES = {"read", "write"};
    private static final int[] ACTION_BITS = {READ, WRITE};

    private transient int mask;
    /** Set only while the object is written, as the serialized form's own field. */
    private String actions;

    public PropertyPermission(String name, String actions) {
        super(name, actions);
        mask = parse(actions);
    }

    private static int parse(String actions) {
        return PermissionActions.parse(actions, ACTION_NAMES, ACTION_BITS);
    }

    public boolean implies(Permission p) {
        if (!(p instanceof PropertyPermission))
            return false;
        PropertyPermission that = (PropertyPermission) p;
        return (mask & that.mask) == that.mask && super.implies(that);
    }

    public boolean equals(Object obj) {
        return obj instanceof PropertyPermission && ((PropertyPermission) obj).mask == mask
                && getName().equals(((PropertyPermission) obj).getName());
    }

    public int hashCode() {
        return getName().hashCode();
    }

    public String getActions() {
        return PermissionActions.format(mask, ACTION_NAMES, ACTION_BITS);
    }

    private synchronized void writeObject(java.io.ObjectOutputStream out)
            throws java.io.IOException {
        actions = getActions();
        try {
            out.defaultWriteObject();
        } finally {
            actions = null;
        }
    }

    private synchronized void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        try {
            mask = parse(actions);
        } catch (IllegalArgumentException e) {
            throw new java.io.InvalidObjectException(e.getMessage());
        }
        actions = null;
    }
}
