package java.io;

/**
 * An object that writes and reads its whole state itself; a reader makes it with its public
 * no-argument constructor first.
 */
public interface Externalizable extends Serializable {
    void writeExternal(ObjectOutput out) throws IOException;

    void readExternal(ObjectInput in) throws IOException, ClassNotFoundException;
}
