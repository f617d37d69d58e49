package java.security;

import java.util.Enumeration;

/** A set of permissions that answers whether any of them implies another. */
public abstract class PermissionCollection implements java.io.Serializable {
    private static final long serialVersionUID = -6727011328946861783L;

    private volatile boolean readOnly;

    public PermissionCollection() {
    }

    /** Adds a permission; SecurityException once the collection is read-only. */
    public abstract void add(Permission permission);

    public abstract boolean implies(Permission permission);

    public abstract Enumeration elements();

    public void setReadOnly() {
        readOnly = true;
    }

    public boolean isReadOnly() {
        return readOnly;
    }

    public String toString() {
        StringBuffer sb = new StringBuffer(super.toString());
        sb.append(" (\n");
        for (Enumeration e = elements(); e.hasMoreElements();)
            sb.append(' ').append(e.nextElement()).append('\n');
        return sb.append(")\n").toString();
    }
}
