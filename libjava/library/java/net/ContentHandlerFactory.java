package java.net;

/** Makes the content handler of a MIME type for URLConnection.getContent. */
public interface ContentHandlerFactory {
    ContentHandler createContentHandler(String mimetype);
}
