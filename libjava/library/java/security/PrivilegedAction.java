package java.security;

/** An action run with AccessController.doPrivileged that throws no checked exception. */
public interface PrivilegedAction {
    Object run();
}
