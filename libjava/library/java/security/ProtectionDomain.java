package java.security;

/**
 * The domain of a class: where its code came from and what it may do. Classes of the library
 * have none; the class loaders of applets give theirs one.
 */
public class ProtectionDomain {
    private CodeSource codesource;
    private PermissionCollection permissions;

    /** A domain of the given permissions, which become read-only. */
    public ProtectionDomain(CodeSource codesource, PermissionCollection permissions) {
        this.codesource = codesource;
        if (permissions != null)
            permissions.setReadOnly();
        this.permissions = permissions;
    }

    protected ProtectionDomain() {
    }

    public final CodeSource getCodeSource() {
        return codesource;
    }

    public final PermissionCollection getPermissions() {
        return permissions;
    }

    public boolean implies(Permission permission) {
        return permissions != null && permissions.implies(permission);
    }

    public String toString() {
        return "ProtectionDomain " + codesource + "\n" + permissions + "\n";
    }
}
