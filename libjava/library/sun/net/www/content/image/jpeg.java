package sun.net.www.content.image;

import java.io.IOException;
import java.net.ContentHandler;
import java.net.URLConnection;
import sun.awt.image.URLImageSource;

/** The content handler of "image/jpeg": the content is a producer of the image. */
public class jpeg extends ContentHandler {
    public jpeg() {
    }

    public Object getContent(URLConnection connection) throws IOException {
        return new URLImageSource(connection);
    }
}
