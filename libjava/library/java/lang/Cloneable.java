package java.lang;

/** Marks a class whose instances Object.clone may copy field for field. */
public interface Cloneable {
}
