package java.lang;

/** The smallest root class that the compiler accepts, for compiling the verifier's test programs. */
public class Object {
    public Object() {}

    protected native Object clone() throws CloneNotSupportedException;

    public boolean equals(Object other) {
        return this == other;
    }
}
