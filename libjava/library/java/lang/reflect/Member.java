package java.lang.reflect;

/** A field, method or constructor, as reflection shows it. */
public interface Member {
    /** Selects the public members, inherited ones included. */
    public static final int PUBLIC = 0;
    /** Selects the members the class itself declares, whatever their access. */
    public static final int DECLARED = 1;

    public Class getDeclaringClass();

    public String getName();

    public int getModifiers();
}
