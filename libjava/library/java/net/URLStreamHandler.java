package java.net;

import java.io.IOException;

/**
 * What a protocol does with its URLs: parse their text, write it back, and open their
 * connections. The class library's handlers and the browser's are its subclasses.
 */
public abstract class URLStreamHandler {
    public URLStreamHandler() {
    }

    protected abstract URLConnection openConnection(URL u) throws IOException;

    /**
     * Parses the address text spec[start, limit), the text after the protocol and before the
     * reference, into `u`, over what `u` already holds from its context (RFC 2396, section 5.2):
     * "//" starts a new host and port, "/" a new path, and anything else is a path relative to
     * the folder of the context's path; "." and ".." segments are then removed. The context's
     * query stays only when the address text is empty.
     */
    protected void parseURL(URL u, String spec, int start, int limit) {
        String host = u.getHost();
        int port = u.getPort();
        String path = u.getFile();
        String query = null;
        if (path != null) {
            // The context's query stays only when the address text gives nothing in its place.
            int question = path.indexOf('?');
            if (question >= 0) {
                query = start < limit ? null : path.substring(question + 1);
                path = path.substring(0, question);
            }
        }
        int question = spec.indexOf('?', start);
        boolean onlyQuery = question == start;
        if (question >= 0 && question < limit) {
            query = spec.substring(question + 1, limit);
            limit = question;
        }
        boolean hasAuthority = host != null && host.length() > 0 || port != -1;
        if (limit - start >= 2 && spec.charAt(start) == '/' && spec.charAt(start + 1) == '/') {
            start += 2;
            int end = spec.indexOf('/', start);
            if (end < 0 || end > limit) {
                end = limit;
            }
            // A user name before '@' stays with the host, which keeps it in the URL's text.
            String authority = spec.substring(start, end);
            host = authority;
            port = -1;
            int hostStart = host.indexOf('@') + 1;
            int colon = host.indexOf(':', host.startsWith("[", hostStart) ? host.indexOf(']') : hostStart);
            if (colon >= 0) {
                if (host.length() > colon + 1) {
                    port = Integer.parseInt(host.substring(colon + 1));
                    if (port < 0) {
                        throw new IllegalArgumentException("Invalid port number :" + port);
                    }
                }
                host = host.substring(0, colon);
            }
            hasAuthority = authority.length() > 0;
            if (hasAuthority) {
                path = "";
            }
            start = end;
        }
        if (host == null) {
            host = "";
        }
        if (start < limit) {
            String given = spec.substring(start, limit);
            if (given.charAt(0) == '/') {
                path = given;
            } else if (path != null && path.length() > 0) {
                int slash = path.lastIndexOf('/');
                String separator = slash < 0 && hasAuthority ? "/" : "";
                path = path.substring(0, slash + 1) + separator + given;
            } else {
                path = (hasAuthority ? "/" : "") + given;
            }
        } else if (onlyQuery && path != null) {
            int slash = path.lastIndexOf('/');
            path = path.substring(0, slash < 0 ? 0 : slash) + "/";
        }
        if (path == null) {
            path = "";
        }
        path = withoutDotSegments(path);
        setURL(u, u.getProtocol(), host, port, query == null ? path : path + "?" + query,
                u.getRef());
    }

    /** The path without its "." segments and with each ".." taking the segment before it. */
    private static String withoutDotSegments(String path) {
        int i;
        while ((i = path.indexOf("/./")) >= 0) {
            path = path.substring(0, i) + path.substring(i + 2);
        }
        i = 0;
        while ((i = path.indexOf("/../", i)) >= 0) {
            int previous = i > 0 ? path.lastIndexOf('/', i - 1) : -1;
            if (previous >= 0 && path.indexOf("/../", previous) != 0) {
                path = path.substring(0, previous) + path.substring(i + 3);
                i = 0;
            } else {
                i += 3;
            }
        }
        while (path.endsWith("/..")) {
            int previous = path.lastIndexOf('/', path.length() - 4);
            if (previous < 0) {
                break;
            }
            path = path.substring(0, previous + 1);
        }
        if (path.startsWith("./") && path.length() > 2) {
            path = path.substring(2);
        }
        if (path.endsWith("/.")) {
            path = path.substring(0, path.length() - 1);
        }
        return path;
    }

    /** protocol ":", "//" host and ":" port when there are, the file, and "#" reference. */
    protected String toExternalForm(URL u) {
        StringBuffer text = new StringBuffer(u.getProtocol());
        text.append(':');
        if (u.getHost() != null && u.getHost().length() > 0) {
            text.append("//").append(u.getHost());
            if (u.getPort() != -1) {
                text.append(':').append(u.getPort());
            }
        }
        if (u.getFile() != null) {
            text.append(u.getFile());
        }
        if (u.getRef() != null) {
            text.append('#').append(u.getRef());
        }
        return text.toString();
    }

    /** Sets the parts of a URL of this handler's; another handler's URL is refused. */
    protected void setURL(URL u, String protocol, String host, int port, String file, String ref) {
        if (this != u.handler) {
            throw new SecurityException("handler for url different from this handler");
        }
        u.set(protocol, host, port, file, ref);
    }
}
