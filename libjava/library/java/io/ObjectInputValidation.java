package java.io;

/** A check run once the whole graph that holds its object has been read. */
public interface ObjectInputValidation {
    void validateObject() throws InvalidObjectException;
}
