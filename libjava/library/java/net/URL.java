package java.net;

/**
 * Stands in for the URL class until the class library's URL classes are here: the parts of an
 * absolute URL, which code sources compare, without handlers or connections.
 */
public final class URL implements java.io.Serializable {
    private static final long serialVersionUID = -7627629688361524110L;

    private String protocol;
    private String host;
    private int port = -1;
    private String file;
    private String ref;

    public URL(String spec) throws MalformedURLException {
        if (spec == null)
            throw new MalformedURLException("null");
        int colon = spec.indexOf(':');
        if (colon <= 0)
            throw new MalformedURLException("no protocol: " + spec);
        protocol = spec.substring(0, colon).toLowerCase();
        String rest = spec.substring(colon + 1);
        int hash = rest.indexOf('#');
        if (hash >= 0) {
            ref = rest.substring(hash + 1);
            rest = rest.substring(0, hash);
        }
        host = "";
        if (rest.startsWith("//")) {
            int slash = rest.indexOf('/', 2);
            String authority = slash < 0 ? rest.substring(2) : rest.substring(2, slash);
            rest = slash < 0 ? "" : rest.substring(slash);
            int portColon = authority.lastIndexOf(':');
            if (portColon >= 0) {
                try {
                    port = Integer.parseInt(authority.substring(portColon + 1));
                } catch (NumberFormatException e) {
                    throw new MalformedURLException(spec);
                }
                authority = authority.substring(0, portColon);
            }
            host = authority;
        }
        file = rest;
    }

    public URL(String protocol, String host, int port, String file)
            throws MalformedURLException {
        this.protocol = protocol.toLowerCase();
        this.host = host;
        this.port = port;
        int hash = file.indexOf('#');
        this.file = hash < 0 ? file : file.substring(0, hash);
        this.ref = hash < 0 ? null : file.substring(hash + 1);
    }

    public String getProtocol() {
        return protocol;
    }

    public String getHost() {
        return host;
    }

    public int getPort() {
        return port;
    }

    public String getFile() {
        return file;
    }

    public String getRef() {
        return ref;
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof URL))
            return false;
        URL u = (URL) obj;
        return protocol.equals(u.protocol) && host.equalsIgnoreCase(u.host) && port == u.port
                && file.equals(u.file) && (ref == null ? u.ref == null : ref.equals(u.ref));
    }

    public int hashCode() {
        return protocol.hashCode() ^ host.toLowerCase().hashCode() ^ file.hashCode() ^ port;
    }

    public String toExternalForm() {
        StringBuffer sb = new StringBuffer(protocol).append(':');
        if (host.length() > 0 || protocol.equals("file"))
            sb.append("//").append(host);
        if (port != -1)
            sb.append(':').append(port);
        sb.append(file);
        if (ref != null)
            sb.append('#').append(ref);
        return sb.toString();
    }

    public String toString() {
        return toExternalForm();
    }
}
