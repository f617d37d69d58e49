package java.security;

/** An action run with AccessController.doPrivileged that may throw a checked exception. */
public interface PrivilegedExceptionAction {
    Object run() throws Exception;
}
