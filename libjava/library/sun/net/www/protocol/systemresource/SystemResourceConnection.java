package sun.net.www.protocol.systemresource;

import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.net.URLConnection;

/** A connection to a resource of the class path: its bytes, read when it connects. */
class SystemResourceConnection extends URLConnection {
    private InputStream in;

    SystemResourceConnection(URL url) {
        super(url);
    }

    public void connect() throws IOException {
        if (connected)
            return;
        in = SystemResourceManager.openResource(url.getFile());
        if (in == null)
            throw new FileNotFoundException(url.toString());
        connected = true;
    }

    public String getContentType() {
        String type = guessContentTypeFromName(url.getFile());
        return type != null ? type : "content/unknown";
    }

    public InputStream getInputStream() throws IOException {
        connect();
        return in;
    }
}
