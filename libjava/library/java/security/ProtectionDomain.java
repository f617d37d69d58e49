package java.security;

/**
 * The domain of a class: what its code may do. Classes of the library have none; the class
 * loaders of applets give theirs one.
 */
public class ProtectionDomain {
    protected ProtectionDomain() {
    }
}
