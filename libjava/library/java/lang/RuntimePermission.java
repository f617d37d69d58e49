package java.lang;

import java.security.BasicPermission;

/**
 * A right of the runtime, by name: "exitVM", "createClassLoader", "setSecurityManager",
 * "modifyThread", "accessClassInPackage.NAME" and the like.
 */
public final class RuntimePermission extends BasicPermission {
    private static final long serialVersionUID = 7399184964622342223L;

    public RuntimePermission(String name) {
        super(name);
    }

    public RuntimePermission(String name, String actions) {
        super(name, actions);
    }
}
