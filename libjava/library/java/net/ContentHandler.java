package java.net;

import java.io.IOException;

/** Reads the content of one MIME type from a connection and makes an object of it. */
public abstract class ContentHandler {
    public ContentHandler() {
    }

    public abstract Object getContent(URLConnection urlc) throws IOException;
}
