package java.io;

/** An object that writes and reads its whole state itself, made by its public no-argument constructor. */
public interface Externalizable extends Serializable {
    void writeExternal(ObjectOutput out) throws IOException;

    void readExternal(ObjectInput in) throws IOException, ClassNotFoundException;
}
