package java.net;

/** Makes the stream handler of a protocol for java.net.URL. */
public interface URLStreamHandlerFactory {
    /** The handler of `protocol`, or null to leave it to the class library's own handlers. */
    URLStreamHandler createURLStreamHandler(String protocol);
}
