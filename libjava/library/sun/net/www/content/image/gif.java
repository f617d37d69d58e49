package sun.net.www.content.image;

import java.io.IOException;
import java.net.ContentHandler;
import java.net.URLConnection;
import sun.awt.image.URLImageSource;

/** The content handler of "image/gif": the content is a producer of the image. */
public class gif extends ContentHandler {
    public gif() {
    }

    public Object getContent(URLConnection connection) throws IOException {
        return new URLImageSource(connection);
    }
}
