package java.security;

/** A right to reach something, named by the resource and, for some kinds, a list of actions. */
public abstract class Permission implements java.io.Serializable {
    private static final long serialVersionUID = -5636570222231596674L;

    private String name;

    public Permission(String name) {
        this.name = name;
    }

    /** Whether holding this permission grants the other. */
    public abstract boolean implies(Permission permission);

    public abstract boolean equals(Object obj);

    public abstract int hashCode();

    public final String getName() {
        return name;
    }

    /** The actions in their canonical order, "" for a kind without actions. */
    public abstract String getActions();

    /** A collection that decides implies over many permissions of this kind; null for the default. */
    public PermissionCollection newPermissionCollection() {
        return null;
    }

    /** ("class" "name" "actions"), the actions left out when there are none. */
    public String toString() {
        String actions = getActions();
        String text = "(\"" + getClass().getName() + "\" \"" + name + "\"";
        if (actions != null && actions.length() > 0)
            text += " \"" + actions + "\"";
        return text + ")";
    }
}
