package sun.net.www.protocol.appletresource;

import java.io.ByteArrayInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URL;
import java.util.Dictionary;

/**
 * A connection to an entry of an applet's archive, read from the entries that the applet class
 * loader has taken out of its archives. Reaching an entry is asked of the security manager as
 * reaching its code base's host would be.
 */
public class AppletResourceConnection extends sun.net.www.URLConnection {
    /** Between the code base and the entry's name in the file of the URL. */
    private static final String NAME_MARK = "/+/";
    private static final String UNKNOWN_TYPE = "content/unknown";

    /** The archives' entries: the URL of each, relative to its code base, to its bytes. */
    private static Dictionary entries;

    private InputStream is;

    AppletResourceConnection(URL u) {
        super(u);
    }

    /** The applet class loader hands over its table of entries, once, as it starts. */
    public static synchronized void setEntries(Dictionary table) {
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            security.checkSetFactory();
        }
        entries = table;
    }

    /** The URL that the entry is kept under, from this connection's file. */
    private URL entryURL() throws MalformedURLException {
        String file = url.getFile();
        int mark = file.indexOf(NAME_MARK);
        if (!file.startsWith("/") || mark < 0) {
            throw new MalformedURLException(url.toExternalForm());
        }
        URL codeBase = new URL(file.substring(1, mark));
        return new URL(codeBase, file.substring(mark + NAME_MARK.length()));
    }

    public void connect() throws IOException {
        if (connected) {
            return;
        }
        URL entry = entryURL();
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            security.checkConnect(entry.getHost(), entry.getPort());
        }
        Dictionary table = entries;
        Object bytes = table == null ? null : table.get(entry);
        if (!(bytes instanceof byte[])) {
            throw new FileNotFoundException(url.toExternalForm());
        }
        is = new ByteArrayInputStream((byte[]) bytes);
        connected = true;
        setContentLength(((byte[]) bytes).length);
        String type = guessContentTypeFromName(entry.getFile());
        if (type == null) {
            type = guessContentTypeFromStream(is);
        }
        setContentType(type == null ? UNKNOWN_TYPE : type);
    }

    public InputStream getInputStream() throws IOException {
        connect();
        return is;
    }
}
