package java.security;

import java.net.URL;
import java.security.cert.Certificate;

/** Where code came from: the URL of its code base and the certificates it was signed with. */
public class CodeSource implements java.io.Serializable {
    private static final long serialVersionUID = 4977541819976013951L;

    private URL location;
    private transient Certificate[] certs;

    public CodeSource(URL url, Certificate[] certs) {
        this.location = url;
        if (certs != null) {
            this.certs = new Certificate[certs.length];
            System.arraycopy(certs, 0, this.certs, 0, certs.length);
        }
    }

    public final URL getLocation() {
        return location;
    }

    public final Certificate[] getCertificates() {
        if (certs == null)
            return null;
        Certificate[] copy = new Certificate[certs.length];
        System.arraycopy(certs, 0, copy, 0, certs.length);
        return copy;
    }

    /**
     * Whether code from the other source is covered by this one: this one's certificates are all
     * among the other's, and its location names the other's location, a folder's "/*" its files
     * and "/-" everything below it.
     */
    public boolean implies(CodeSource codesource) {
        if (codesource == null)
            return false;
        if (certs != null) {
            if (codesource.certs == null)
                return false;
            for (int i = 0; i < certs.length; i++) {
                if (!holds(codesource.certs, certs[i]))
                    return false;
            }
        }
        if (location == null)
            return true;
        URL other = codesource.location;
        if (other == null)
            return false;
        if (location.equals(other))
            return true;
        if (!location.getProtocol().equalsIgnoreCase(other.getProtocol()))
            return false;
        String host = location.getHost();
        if (host != null && host.length() > 0 && !host.equals("localhost")
                && !host.equalsIgnoreCase(other.getHost()))
            return false;
        if (location.getPort() != -1 && location.getPort() != other.getPort())
            return false;
        if (!filesCover(location.getFile(), other.getFile()))
            return false;
        String ref = location.getRef();
        return ref == null || ref.equals(other.getRef());
    }

    private static boolean holds(Certificate[] list, Certificate c) {
        for (int i = 0; i < list.length; i++) {
            if (c.equals(list[i]))
                return true;
        }
        return false;
    }

    private static boolean filesCover(String mine, String theirs) {
        if (mine.endsWith("/-"))
            return theirs.startsWith(mine.substring(0, mine.length() - 1));
        if (mine.endsWith("/*")) {
            String folder = mine.substring(0, mine.length() - 1);
            int last = theirs.lastIndexOf('/');
            return last >= 0 && theirs.substring(0, last + 1).equals(folder);
        }
        return theirs.equals(mine) || theirs.equals(mine + "/")
                || (mine.endsWith("/") && theirs.equals(mine.substring(0, mine.length() - 1)));
    }

    public boolean equals(Object obj) {
        if (obj == this)
            return true;
        if (!(obj instanceof CodeSource))
            return false;
        CodeSource cs = (CodeSource) obj;
        if (location == null ? cs.location != null : !location.equals(cs.location))
            return false;
        if (certs == null || cs.certs == null)
            return certs == cs.certs;
        if (certs.length != cs.certs.length)
            return false;
        for (int i = 0; i < certs.length; i++) {
            if (!holds(cs.certs, certs[i]))
                return false;
        }
        return true;
    }

    public int hashCode() {
        return location == null ? 0 : location.hashCode();
    }

    public String toString() {
        StringBuffer sb = new StringBuffer("(");
        sb.append(location);
        if (certs != null && certs.length > 0) {
            for (int i = 0; i < certs.length; i++)
                sb.append(' ').append(certs[i]);
        } else {
            sb.append(" <no signer certificates>");
        }
        return sb.append(")").toString();
    }

    // After the location, the count of certificates and each one's type and encoding.
    private void writeObject(java.io.ObjectOutputStream out) throws java.io.IOException {
        out.defaultWriteObject();
        if (certs == null) {
            out.writeInt(0);
            return;
        }
        out.writeInt(certs.length);
        for (int i = 0; i < certs.length; i++) {
            out.writeUTF(certs[i].getType());
            byte[] encoded;
            try {
                encoded = certs[i].getEncoded();
            } catch (java.security.cert.CertificateEncodingException e) {
                throw new java.io.IOException(e.getMessage());
            }
            out.writeInt(encoded.length);
            out.write(encoded);
        }
    }

    // The library has no factory to make certificates from their encodings: a stream that
    // holds some is refused, rather than read as code that nobody signed.
    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        int count = in.readInt();
        if (count != 0)
            throw new java.io.InvalidObjectException("certificates cannot be read back");
    }
}
