package java.net;

import java.io.IOException;
import java.io.InputStream;
import java.util.Hashtable;

/**
 * A Uniform Resource Locator: protocol, host, port, file (path and query) and reference. Its
 * protocol's stream handler parses its text, writes it back and opens its connections.
 */
public final class URL implements java.io.Serializable {
    private static final long serialVersionUID = -7627629688361524110L;

    /** Where the class library keeps its own protocol handlers, as PACKAGE.PROTOCOL.Handler. */
    private static final String BUILT_IN_HANDLERS = "sun.net.www.protocol";
    /** The property that names more packages of handlers, separated by '|'. */
    private static final String HANDLER_PACKAGES = "java.protocol.handler.pkgs";

    private static URLStreamHandlerFactory factory;
    /** Handlers by protocol, made once each. */
    private static Hashtable handlers = new Hashtable();

    private String protocol;
    private String host;
    private int port = -1;
    private String file;
    private String ref;
    transient URLStreamHandler handler;
    /** A cache, but part of the serialized form; what a stream brings is computed again. */
    private int hashCode = -1;

    public URL(String protocol, String host, int port, String file) throws MalformedURLException {
        this.protocol = protocol.toLowerCase();
        this.host = host == null ? "" : host;
        if (port < -1) {
            throw new MalformedURLException("Invalid port number :" + port);
        }
        this.port = port;
        int hash = file.indexOf('#');
        this.file = hash < 0 ? file : file.substring(0, hash);
        this.ref = hash < 0 ? null : file.substring(hash + 1);
        handler = getURLStreamHandler(this.protocol);
        if (handler == null) {
            throw new MalformedURLException("unknown protocol: " + this.protocol);
        }
    }

    public URL(String protocol, String host, String file) throws MalformedURLException {
        this(protocol, host, -1, file);
    }

    public URL(String spec) throws MalformedURLException {
        this(null, spec);
    }

    /**
     * The URL of `spec`, which may be relative to `context`: a spec without a protocol, or with
     * the context's own protocol and a hierarchical context, takes the context's parts that it
     * does not give itself.
     */
    public URL(URL context, String spec) throws MalformedURLException {
        if (spec == null) {
            throw new MalformedURLException("no protocol: null");
        }
        int limit = spec.length();
        while (limit > 0 && spec.charAt(limit - 1) <= ' ') {
            limit--;
        }
        int start = 0;
        while (start < limit && spec.charAt(start) <= ' ') {
            start++;
        }
        if (spec.regionMatches(true, start, "url:", 0, 4)) {
            start += 4;
        }
        String newProtocol = null;
        boolean onlyReference = start < spec.length() && spec.charAt(start) == '#';
        for (int i = start; !onlyReference && i < limit; i++) {
            char c = spec.charAt(i);
            if (c == '/') {
                break;
            }
            if (c == ':') {
                String name = spec.substring(start, i).toLowerCase();
                if (isProtocolName(name)) {
                    newProtocol = name;
                    start = i + 1;
                }
                break;
            }
        }
        boolean relative = false;
        if (context != null && (newProtocol == null || newProtocol.equals(context.protocol))) {
            // "http:a" beside an http context is a relative reference to it.
            if (context.file != null && context.file.startsWith("/")) {
                newProtocol = null;
            }
            if (newProtocol == null) {
                relative = true;
                protocol = context.protocol;
                host = context.host;
                port = context.port;
                file = context.file;
                handler = context.handler;
            }
        }
        if (protocol == null) {
            protocol = newProtocol;
        }
        if (protocol == null) {
            throw new MalformedURLException("no protocol: " + spec);
        }
        if (handler == null) {
            handler = getURLStreamHandler(protocol);
            if (handler == null) {
                throw new MalformedURLException("unknown protocol: " + protocol);
            }
        }
        int hash = spec.indexOf('#', start);
        if (hash >= 0 && hash < limit) {
            ref = spec.substring(hash + 1, limit);
            limit = hash;
        }
        if (relative && start == limit && ref == null) {
            ref = context.ref;
        }
        try {
            handler.parseURL(this, spec, start, limit);
        } catch (RuntimeException e) {
            throw new MalformedURLException(e.getMessage());
        }
    }

    /** A protocol name is a letter followed by letters, digits, '+', '-' and '.'. */
    private static boolean isProtocolName(String name) {
        if (name.length() < 1 || !Character.isLetter(name.charAt(0))) {
            return false;
        }
        for (int i = 1; i < name.length(); i++) {
            char c = name.charAt(i);
            if (!Character.isLetterOrDigit(c) && c != '.' && c != '+' && c != '-') {
                return false;
            }
        }
        return true;
    }

    /** Sets the parts; only this URL's own handler calls it (URLStreamHandler.setURL). */
    protected void set(String protocol, String host, int port, String file, String ref) {
        synchronized (this) {
            this.protocol = protocol;
            this.host = host;
            this.port = port;
            this.file = file;
            this.ref = ref;
            hashCode = -1;
        }
    }

    public int getPort() {
        return port;
    }

    public String getProtocol() {
        return protocol;
    }

    public String getHost() {
        return host;
    }

    public String getFile() {
        return file;
    }

    public String getRef() {
        return ref;
    }

    /** Equal URLs name the same file and the same reference. */
    public boolean equals(Object obj) {
        if (!(obj instanceof URL)) {
            return false;
        }
        URL other = (URL) obj;
        return sameFile(other) && (ref == null ? other.ref == null : ref.equals(other.ref));
    }

    public synchronized int hashCode() {
        if (hashCode == -1) {
            hashCode = protocol.hashCode() ^ host.toLowerCase().hashCode() ^ file.hashCode()
                    ^ port;
        }
        return hashCode;
    }

    /** Whether the two URLs differ at most in their references. Host names match in any case. */
    public boolean sameFile(URL other) {
        return other != null && protocol.equals(other.protocol) && host.equalsIgnoreCase(other.host)
                && port == other.port && file.equals(other.file);
    }

    public String toString() {
        return toExternalForm();
    }

    public String toExternalForm() {
        return handler.toExternalForm(this);
    }

    public URLConnection openConnection() throws IOException {
        return handler.openConnection(this);
    }

    public final InputStream openStream() throws IOException {
        return openConnection().getInputStream();
    }

    public final Object getContent() throws IOException {
        return openConnection().getContent();
    }

    /** Installs the factory that every later URL asks first for its protocol's handler; once. */
    public static synchronized void setURLStreamHandlerFactory(URLStreamHandlerFactory fac) {
        if (factory != null) {
            throw new Error("factory already defined");
        }
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            security.checkSetFactory();
        }
        handlers.clear();
        factory = fac;
    }

    /**
     * The handler of a protocol: the factory's, else the class PROTOCOL.Handler of the packages
     * that the property names and then of the library's own; http and https fall back to the
     * browser's connections. Null when none is found.
     */
    static synchronized URLStreamHandler getURLStreamHandler(String protocol) {
        URLStreamHandler handler = (URLStreamHandler) handlers.get(protocol);
        if (handler != null) {
            return handler;
        }
        if (factory != null) {
            handler = factory.createURLStreamHandler(protocol);
        }
        if (handler == null) {
            String packages = handlerPackages();
            int begin = 0;
            while (handler == null && begin <= packages.length()) {
                int end = packages.indexOf('|', begin);
                if (end < 0) {
                    end = packages.length();
                }
                String name = packages.substring(begin, end).trim();
                if (name.length() > 0) {
                    handler = newHandler(name + "." + protocol + ".Handler");
                }
                begin = end + 1;
            }
        }
        if (handler == null) {
            handler = newHandler(BUILT_IN_HANDLERS + "." + protocol + ".Handler");
        }
        if (handler == null && (protocol.equals("http") || protocol.equals("https"))) {
            handler = new com.corvel.net.BLURLHandler();
        }
        if (handler != null) {
            handlers.put(protocol, handler);
        }
        return handler;
    }

    private static String handlerPackages() {
        try {
            String packages = System.getProperty(HANDLER_PACKAGES);
            return packages == null ? "" : packages;
        } catch (SecurityException e) {
            return "";
        }
    }

    private static URLStreamHandler newHandler(String className) {
        try {
            return (URLStreamHandler) Class.forName(className).newInstance();
        } catch (Exception e) {
            return null;
        } catch (LinkageError e) {
            return null;
        }
    }

    // The handler belongs to this system and is not written; nor is the hash code, which
    // another system computes in its own way.
    private synchronized void writeObject(java.io.ObjectOutputStream out)
            throws java.io.IOException {
        hashCode = -1;
        out.defaultWriteObject();
    }

    private synchronized void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (protocol == null || file == null)
            throw new java.io.InvalidObjectException("URL without protocol or file");
        if (host == null)
            host = "";
        hashCode = -1;
        handler = getURLStreamHandler(protocol);
        if (handler == null)
            throw new java.io.InvalidObjectException("unknown protocol: " + protocol);
    }
}
