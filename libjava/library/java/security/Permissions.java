package java.security;

import java.util.Enumeration;
import java.util.Hashtable;
import java.util.NoSuchElementException;
import java.util.Vector;

/**
 * Permissions of every kind: each kind in a collection of its own, which decides implies for
 * it. Holding AllPermission implies everything.
 */
public final class Permissions extends PermissionCollection {
    private static final long serialVersionUID = 4858622370623524688L;

    /** Collections by the permission's class. */
    private Hashtable perms = new Hashtable(11);
    private boolean allPermission;

    public Permissions() {
    }

    public void add(Permission permission) {
        if (isReadOnly())
            throw new SecurityException("attempt to add a Permission to a readonly Permissions object");
        PermissionCollection pc = collectionFor(permission, true);
        pc.add(permission);
        if (permission instanceof AllPermission)
            allPermission = true;
    }

    public boolean implies(Permission permission) {
        if (permission == null)
            return false;
        if (allPermission)
            return true;
        PermissionCollection pc = collectionFor(permission, false);
        return pc != null && pc.implies(permission);
    }

    private synchronized PermissionCollection collectionFor(Permission p, boolean create) {
        Class c = p.getClass();
        PermissionCollection pc = (PermissionCollection) perms.get(c);
        if (pc == null && create) {
            pc = p.newPermissionCollection();
            if (pc == null)
                pc = new PermissionList();
            perms.put(c, pc);
        }
        return pc;
    }

    public Enumeration elements() {
        return new Chain(perms.elements());
    }

    /** The elements of each collection in turn. */
    private static final class Chain implements Enumeration {
        private final Enumeration collections;
        private Enumeration current;

        Chain(Enumeration collections) {
            this.collections = collections;
        }

        public boolean hasMoreElements() {
            while (current == null || !current.hasMoreElements()) {
                if (!collections.hasMoreElements())
                    return false;
                current = ((PermissionCollection) collections.nextElement()).elements();
            }
            return true;
        }

        public Object nextElement() {
            if (!hasMoreElements())
                throw new NoSuchElementException("PermissionsEnumerator");
            return current.nextElement();
        }
    }
}

/** The collection of a kind that has none of its own: implied when one element implies. */
final class PermissionList extends PermissionCollection {
    private static final long serialVersionUID = -3662801106245564870L;

    private final Vector perms = new Vector();

    public void add(Permission permission) {
        if (isReadOnly())
            throw new SecurityException("attempt to add a Permission to a readonly PermissionCollection");
        perms.addElement(permission);
    }

    public boolean implies(Permission permission) {
        for (int i = 0; i < perms.size(); i++) {
            if (((Permission) perms.elementAt(i)).implies(permission))
                return true;
        }
        return false;
    }

    public Enumeration elements() {
        return perms.elements();
    }
}
