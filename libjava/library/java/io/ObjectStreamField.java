package java.io;

/**
 * A serializable field: its name and type, and where the local class declares it. The
 * serialization natives make these and read the fields by name; keep them.
 */
class ObjectStreamField {
    String name;
    /** The first character of the field's descriptor. */
    char type;
    /** The field's index among its class's declared fields; -1 for a field the stream alone has. */
    int offset = -1;
    /** The whole descriptor of a reference field, else null. */
    String typeString;

    ObjectStreamField() {
    }

    ObjectStreamField(String name, char type, String typeString) {
        this.name = name;
        this.type = type;
        this.typeString = typeString;
    }

    boolean isPrimitive() {
        return type != 'L' && type != '[';
    }

    /** The stream's order: primitive fields first, then by name. */
    boolean comesBefore(ObjectStreamField other) {
        if (isPrimitive() != other.isPrimitive())
            return isPrimitive();
        return name.compareTo(other.name) < 0;
    }

    public String toString() {
        return typeString == null ? type + " " + name : typeString + " " + name;
    }
}
