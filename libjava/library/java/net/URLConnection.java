package java.net;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.Date;
import java.util.Hashtable;

/**
 * One connection to the resource of a URL: set its options before connecting, then read its
 * header fields, content and streams. Each protocol's handler makes its own kind.
 */
public abstract class URLConnection {
    /** Where the class library keeps its content handlers, as PACKAGE.TYPE.SUBTYPE. */
    private static final String BUILT_IN_CONTENT_HANDLERS = "sun.net.www.content";
    private static final String UNKNOWN_TYPE = "content/unknown";
    /** How many first bytes guessContentTypeFromStream looks at. */
    private static final int SIGNATURE_BYTES = 16;

    private static boolean defaultAllowUserInteraction;
    private static boolean defaultUseCaches = true;
    private static ContentHandlerFactory factory;
    private static Hashtable contentHandlers = new Hashtable();

    /** The file names' map of types that guessContentTypeFromName reads. */
    public static FileNameMap fileNameMap = new sun.net.www.MimeTable();

    protected URL url;
    protected boolean doInput = true;
    protected boolean doOutput;
    protected boolean allowUserInteraction = defaultAllowUserInteraction;
    protected boolean useCaches = defaultUseCaches;
    protected long ifModifiedSince;
    protected boolean connected;

    protected URLConnection(URL url) {
        this.url = url;
    }

    public abstract void connect() throws IOException;

    public URL getURL() {
        return url;
    }

    public int getContentLength() {
        return getHeaderFieldInt("content-length", -1);
    }

    public String getContentType() {
        return getHeaderField("content-type");
    }

    public String getContentEncoding() {
        return getHeaderField("content-encoding");
    }

    public long getExpiration() {
        return getHeaderFieldDate("expires", 0);
    }

    public long getDate() {
        return getHeaderFieldDate("date", 0);
    }

    public long getLastModified() {
        return getHeaderFieldDate("last-modified", 0);
    }

    /** The value of the named field; null here, for a connection without fields. */
    public String getHeaderField(String name) {
        return null;
    }

    public int getHeaderFieldInt(String name, int Default) {
        try {
            return Integer.parseInt(getHeaderField(name));
        } catch (Exception e) {
            return Default;
        }
    }

    public long getHeaderFieldDate(String name, long Default) {
        try {
            return Date.parse(getHeaderField(name));
        } catch (Exception e) {
            return Default;
        }
    }

    /** The name of field n; null here. */
    public String getHeaderFieldKey(int n) {
        return null;
    }

    /** The value of field n; null here. */
    public String getHeaderField(int n) {
        return null;
    }

    /** The content as an object, made by the content handler of its type. */
    public Object getContent() throws IOException {
        return getContentHandler().getContent(this);
    }

    public InputStream getInputStream() throws IOException {
        throw new UnknownServiceException("protocol doesn't support input");
    }

    public OutputStream getOutputStream() throws IOException {
        throw new UnknownServiceException("protocol doesn't support output");
    }

    public String toString() {
        return getClass().getName() + ":" + url;
    }

    public void setDoInput(boolean doinput) {
        checkNotConnected();
        doInput = doinput;
    }

    public boolean getDoInput() {
        return doInput;
    }

    public void setDoOutput(boolean dooutput) {
        checkNotConnected();
        doOutput = dooutput;
    }

    public boolean getDoOutput() {
        return doOutput;
    }

    public void setAllowUserInteraction(boolean allowuserinteraction) {
        checkNotConnected();
        allowUserInteraction = allowuserinteraction;
    }

    public boolean getAllowUserInteraction() {
        return allowUserInteraction;
    }

    public static void setDefaultAllowUserInteraction(boolean defaultallowuserinteraction) {
        defaultAllowUserInteraction = defaultallowuserinteraction;
    }

    public static boolean getDefaultAllowUserInteraction() {
        return defaultAllowUserInteraction;
    }

    public void setUseCaches(boolean usecaches) {
        checkNotConnected();
        useCaches = usecaches;
    }

    public boolean getUseCaches() {
        return useCaches;
    }

    public void setIfModifiedSince(long ifmodifiedsince) {
        checkNotConnected();
        ifModifiedSince = ifmodifiedsince;
    }

    public long getIfModifiedSince() {
        return ifModifiedSince;
    }

    public boolean getDefaultUseCaches() {
        return defaultUseCaches;
    }

    public void setDefaultUseCaches(boolean defaultusecaches) {
        defaultUseCaches = defaultusecaches;
    }

    /** Sets a request field; this kind of connection keeps none. */
    public void setRequestProperty(String key, String value) {
        checkNotConnected();
    }

    public String getRequestProperty(String key) {
        checkNotConnected();
        return null;
    }

    public static void setDefaultRequestProperty(String key, String value) {
    }

    public static String getDefaultRequestProperty(String key) {
        return null;
    }

    private void checkNotConnected() {
        if (connected) {
            throw new IllegalAccessError("Already connected");
        }
    }

    public static synchronized void setContentHandlerFactory(ContentHandlerFactory fac) {
        if (factory != null) {
            throw new Error("factory already defined");
        }
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            security.checkSetFactory();
        }
        factory = fac;
    }

    /**
     * The handler of the content's type: the factory's, else the library's class of the type's
     * name with '/' read as '.' and every other character that cannot stand in a name as '_'.
     */
    synchronized ContentHandler getContentHandler() throws UnknownServiceException {
        String type = contentTypeOf();
        ContentHandler handler = (ContentHandler) contentHandlers.get(type);
        if (handler != null) {
            return handler;
        }
        if (factory != null) {
            handler = factory.createContentHandler(type);
        }
        if (handler == null) {
            try {
                handler = (ContentHandler) Class.forName(
                        BUILT_IN_CONTENT_HANDLERS + "." + handlerName(type)).newInstance();
            } catch (Exception e) {
                handler = null;
            } catch (LinkageError e) {
                handler = null;
            }
        }
        if (handler == null) {
            throw new UnknownServiceException(type);
        }
        contentHandlers.put(type, handler);
        return handler;
    }

    private String contentTypeOf() {
        String type = getContentType();
        if (type == null) {
            type = guessContentTypeFromName(url.getFile());
        }
        if (type == null) {
            try {
                type = guessContentTypeFromStream(getInputStream());
            } catch (IOException e) {
                type = null;
            }
        }
        if (type == null) {
            return UNKNOWN_TYPE;
        }
        int parameters = type.indexOf(';');
        return (parameters < 0 ? type : type.substring(0, parameters)).trim().toLowerCase();
    }

    private static String handlerName(String type) {
        StringBuffer name = new StringBuffer(type.length());
        for (int i = 0; i < type.length(); i++) {
            char c = type.charAt(i);
            if (c == '/') {
                name.append('.');
            } else if (Character.isLetterOrDigit(c)) {
                name.append(c);
            } else {
                name.append('_');
            }
        }
        return name.toString();
    }

    protected static String guessContentTypeFromName(String fname) {
        return fileNameMap == null ? null : fileNameMap.getContentTypeFor(fname);
    }

    /**
     * The type that the first bytes of a stream show, or null; the stream must support mark,
     * for it is reset to where it was.
     */
    protected static String guessContentTypeFromStream(InputStream is) throws IOException {
        if (is == null || !is.markSupported()) {
            return null;
        }
        int[] b = new int[SIGNATURE_BYTES];
        is.mark(SIGNATURE_BYTES);
        try {
            for (int i = 0; i < SIGNATURE_BYTES; i++) {
                b[i] = is.read();
            }
        } finally {
            is.reset();
        }
        if (b[0] == 0xCA && b[1] == 0xFE && b[2] == 0xBA && b[3] == 0xBE) {
            return "application/java-vm";
        }
        if (b[0] == 0xAC && b[1] == 0xED) {
            return "application/x-java-serialized-object";
        }
        if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8') {
            return "image/gif";
        }
        if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
            return "image/jpeg";
        }
        if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
            return "image/png";
        }
        if (b[0] == '#' && b[1] == 'd' && b[2] == 'e' && b[3] == 'f') {
            return "image/x-bitmap";
        }
        if (b[0] == '!' && b[1] == ' ' && b[2] == 'X' && b[3] == 'P' && b[4] == 'M' && b[5] == '2') {
            return "image/x-pixmap";
        }
        if (b[0] == '.' && b[1] == 's' && b[2] == 'n' && b[3] == 'd') {
            return "audio/basic";
        }
        if (b[0] == 'R' && b[1] == 'I' && b[2] == 'F' && b[3] == 'F') {
            return "audio/x-wav";
        }
        if (b[0] == '<') {
            String start = textOf(b).toLowerCase();
            if (start.startsWith("<html") || start.startsWith("<head") || start.startsWith("<body")
                    || start.startsWith("<!--")) {
                return "text/html";
            }
            if (start.startsWith("<?xml")) {
                return "application/xml";
            }
        }
        return null;
    }

    private static String textOf(int[] bytes) {
        StringBuffer text = new StringBuffer(bytes.length);
        for (int i = 0; i < bytes.length && bytes[i] >= 0; i++) {
            text.append((char) bytes[i]);
        }
        return text.toString();
    }
}
