package sun.awt.image;

import com.corvel.awt.ImageIS;
import com.corvel.awt.ImgPImpl;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.net.URLConnection;

/**
 * The producer of an image at a URL: Toolkit.getImage(URL) and the image content handlers. Each
 * production fetches the bytes again; a connection already opened by a content handler serves
 * the first one.
 */
public class URLImageSource extends ImgPImpl {
    private static final String FILE_PROTOCOL = "file";

    private final URL url;
    private URLConnection connection;

    /** The security manager is asked at once, as for a connection the caller opens. */
    public URLImageSource(URL url) {
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            if (FILE_PROTOCOL.equals(url.getProtocol()))
                security.checkRead(url.getFile());
            else
                security.checkConnect(url.getHost(), url.getPort());
        }
        this.url = url;
    }

    public URLImageSource(String spec) throws java.net.MalformedURLException {
        this(new URL(spec));
    }

    public URLImageSource(URLConnection connection) {
        this(connection.getURL());
        this.connection = connection;
    }

    protected ImageIS open() throws IOException {
        URLConnection opened;
        synchronized (this) {
            opened = connection != null ? connection : url.openConnection();
            connection = null;
        }
        InputStream in = opened.getInputStream();
        return new ImageIS(in, opened.getContentLength());
    }
}
