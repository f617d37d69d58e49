package sun.net.www.protocol.systemresource;

import java.io.IOException;
import java.net.URL;
import java.net.URLConnection;
import java.net.URLStreamHandler;

/** The handler of "systemresource:" URLs, which name resources of the class path. */
public class Handler extends URLStreamHandler {
    public Handler() {
    }

    protected URLConnection openConnection(URL u) throws IOException {
        return new SystemResourceConnection(u);
    }
}
