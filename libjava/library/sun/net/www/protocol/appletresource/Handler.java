package sun.net.www.protocol.appletresource;

import java.io.IOException;
import java.net.URL;
import java.net.URLConnection;
import java.net.URLStreamHandler;

/**
 * The handler of "appletresource:" URLs, which name an entry of an applet's archive: the host and
 * port of its code base, and the file "/" + the code base + "/+/" + the entry's name.
 */
public class Handler extends URLStreamHandler {
    public Handler() {
    }

    protected URLConnection openConnection(URL u) throws IOException {
        return new AppletResourceConnection(u);
    }
}
