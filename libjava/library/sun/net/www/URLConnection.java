package sun.net.www;

import java.net.URL;

/**
 * A connection of the class library's own protocols, whose header fields are a MessageHeader
 * that the connection fills as it connects.
 */
public abstract class URLConnection extends java.net.URLConnection {
    private MessageHeader properties = new MessageHeader();
    private String contentType;
    private int contentLength = -1;

    public URLConnection(URL u) {
        super(u);
    }

    public MessageHeader getProperties() {
        return properties;
    }

    public void setProperties(MessageHeader properties) {
        this.properties = properties;
    }

    public String getHeaderField(String name) {
        try {
            connect();
        } catch (java.io.IOException e) {
            return null;
        }
        return properties.findValue(name);
    }

    public String getHeaderFieldKey(int n) {
        try {
            connect();
        } catch (java.io.IOException e) {
            return null;
        }
        return properties.getKey(n);
    }

    public String getHeaderField(int n) {
        try {
            connect();
        } catch (java.io.IOException e) {
            return null;
        }
        return properties.getValue(n);
    }

    /** The type that the header gives, else the one that the file's name suggests. */
    public String getContentType() {
        if (contentType == null) {
            contentType = getHeaderField("content-type");
        }
        if (contentType == null) {
            contentType = guessContentTypeFromName(url.getFile());
        }
        return contentType;
    }

    public void setContentType(String type) {
        contentType = type;
        properties.set("content-type", type);
    }

    public int getContentLength() {
        if (contentLength < 0) {
            contentLength = super.getContentLength();
        }
        return contentLength;
    }

    protected void setContentLength(int length) {
        contentLength = length;
        properties.set("content-length", String.valueOf(length));
    }
}
