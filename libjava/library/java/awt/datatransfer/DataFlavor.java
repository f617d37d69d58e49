package java.awt.datatransfer;

/**
 * A form of data: a MIME type, the Java class that holds it, and a name to show. A flavor made
 * from a class is a serialized object of it; one made from a MIME type arrives as a stream.
 */
public class DataFlavor {
    /** The MIME type of a flavor made from a class. */
    private static final String SERIALIZED_OBJECT = "application/x-java-serialized-object";

    public static DataFlavor stringFlavor = new DataFlavor(String.class, "Unicode String");
    public static DataFlavor plainTextFlavor =
        new DataFlavor("text/plain; charset=unicode", "Plain Text");

    private String mimeType;
    private String humanPresentableName;
    private Class representationClass;

    public DataFlavor(Class representationClass, String humanPresentableName) {
        this.mimeType = SERIALIZED_OBJECT;
        this.representationClass = representationClass;
        this.humanPresentableName = humanPresentableName;
    }

    public DataFlavor(String mimeType, String humanPresentableName) {
        this.mimeType = mimeType;
        this.representationClass = java.io.InputStream.class;
        this.humanPresentableName = humanPresentableName;
    }

    public String getMimeType() {
        return mimeType;
    }

    public Class getRepresentationClass() {
        return representationClass;
    }

    public String getHumanPresentableName() {
        return humanPresentableName;
    }

    public void setHumanPresentableName(String humanPresentableName) {
        this.humanPresentableName = humanPresentableName;
    }

    public boolean equals(DataFlavor dataFlavor) {
        return dataFlavor != null && isMimeTypeEqual(dataFlavor.mimeType)
            && representationClass == dataFlavor.representationClass;
    }

    public boolean equals(Object o) {
        return o instanceof DataFlavor && equals((DataFlavor) o);
    }

    public int hashCode() {
        return normalizeMimeType(mimeType).hashCode();
    }

    public boolean isMimeTypeEqual(String mimeType) {
        return normalizeMimeType(this.mimeType).equals(normalizeMimeType(mimeType));
    }

    public final boolean isMimeTypeEqual(DataFlavor dataFlavor) {
        return isMimeTypeEqual(dataFlavor.getMimeType());
    }

    /** A parameter as it compares: "name=value". */
    protected String normalizeMimeTypeParameter(String parameterName, String parameterValue) {
        return parameterName + "=" + parameterValue;
    }

    /** A MIME type as it compares; this base compares them as written. */
    protected String normalizeMimeType(String mimeType) {
        return mimeType;
    }
}
