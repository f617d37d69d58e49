package java.io;

/** Marks a class whose instances object streams may write and read. */
public interface Serializable {
}
