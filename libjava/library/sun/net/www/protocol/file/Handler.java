package sun.net.www.protocol.file;

import java.io.File;
import java.io.IOException;
import java.io.UnsupportedEncodingException;
import java.net.URL;
import java.net.URLConnection;
import java.net.URLStreamHandler;

/**
 * The handler of "file:" URLs: files of this machine, named by their path with '/' between its
 * parts and "%XX" for the bytes (UTF-8) of characters that a URL cannot hold.
 */
public class Handler extends URLStreamHandler {
    private static final String LOCAL_HOST = "localhost";

    public Handler() {
    }

    /** A file's own separator reads as '/'. */
    protected void parseURL(URL u, String spec, int start, int limit) {
        super.parseURL(u, spec.replace(File.separatorChar, '/'), start, limit);
    }

    /** Only files of this machine: a URL that names another host cannot be opened. */
    public synchronized URLConnection openConnection(URL u) throws IOException {
        String host = u.getHost();
        if (host != null && host.length() > 0 && !host.equalsIgnoreCase(LOCAL_HOST)) {
            throw new IOException("files of another host cannot be reached: " + host);
        }
        String path = u.getFile();
        int query = path.indexOf('?');
        if (query >= 0) {
            path = path.substring(0, query);
        }
        return new FileURLConnection(u, new File(decode(path).replace('/', File.separatorChar)));
    }

    /** The path with each run of "%XX" read as UTF-8 bytes; a '%' that starts none stays. */
    static String decode(String path) {
        if (path.indexOf('%') < 0) {
            return path;
        }
        StringBuffer out = new StringBuffer(path.length());
        byte[] bytes = new byte[path.length() / 3];
        int i = 0;
        while (i < path.length()) {
            int count = 0;
            while (i + 2 < path.length() && path.charAt(i) == '%' && hexValue(path.charAt(i + 1)) >= 0
                    && hexValue(path.charAt(i + 2)) >= 0) {
                bytes[count++] = (byte) (hexValue(path.charAt(i + 1)) * 16
                        + hexValue(path.charAt(i + 2)));
                i += 3;
            }
            if (count > 0) {
                try {
                    out.append(new String(bytes, 0, count, "UTF8"));
                } catch (UnsupportedEncodingException e) {
                    out.append(new String(bytes, 0, 0, count));
                }
            } else {
                out.append(path.charAt(i++));
            }
        }
        return out.toString();
    }

    private static int hexValue(char c) {
        return Character.digit(c, 16);
    }
}
