package java.security.cert;

/** A certificate of some type, known by its encoded form. */
public abstract class Certificate implements java.io.Serializable {
    private static final long serialVersionUID = -3585440601605666277L;

    private final String type;

    protected Certificate(String type) {
        this.type = type;
    }

    public final String getType() {
        return type;
    }

    /** The encoded form; CertificateEncodingException when it cannot be had. */
    public abstract byte[] getEncoded() throws CertificateEncodingException;

    public abstract String toString();

    /** Two certificates are equal when their encoded forms are. */
    public boolean equals(Object other) {
        if (this == other)
            return true;
        if (!(other instanceof Certificate))
            return false;
        try {
            byte[] a = getEncoded();
            byte[] b = ((Certificate) other).getEncoded();
            if (a.length != b.length)
                return false;
            for (int i = 0; i < a.length; i++) {
                if (a[i] != b[i])
                    return false;
            }
            return true;
        } catch (CertificateException e) {
            return false;
        }
    }

    public int hashCode() {
        try {
            byte[] a = getEncoded();
            int h = 0;
            for (int i = 1; i < a.length; i++)
                h += a[i] * i;
            return h;
        } catch (CertificateException e) {
            return 0;
        }
    }
}
