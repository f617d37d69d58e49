package com.corvel.net;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.ProtocolException;
import java.net.URL;
import java.net.URLConnection;
import java.util.Enumeration;
import java.util.Hashtable;

/**
 * An HTTP or HTTPS connection through the browser's network stack, with its proxy, cookie and
 * authentication settings. At most three connections without priority hold a place at once;
 * one that has waited five seconds for a place starts the count again and goes ahead.
 */
public class BLURLConn extends HttpURLConnection {
    private static final int MAX_PLACES = 3;
    private static final long PLACE_WAIT_MILLIS = 5000;
    private static final int PROPERTIES_CAPACITY = 13;
    private static final int HTTP_PORT = 80;
    private static final int HTTPS_PORT = 443;

    /** Method ids that the browser knows, by name; a name not here is sent as GET. */
    private static final String[] METHOD_NAMES = {
        "OPTIONS", "GET", "HEAD", "POST", "PUT", "DELETE", "TRACE"
    };
    private static final int GET = 1;

    /** What isConnecting answers. */
    private static final int HEAD_PENDING = 0;
    private static final int HEAD_SUCCESS = 1;

    /** The connections holding a place. */
    private static int count;
    private static Hashtable defReqProps;

    // The natives read `id` by name: the browser's connection, 0 while there is none.
    private int id;
    private int errorId;
    private boolean redirect;
    private boolean priority;
    /** Set once the connection has given its place back. */
    private int readAll;
    BLURLIs is;
    BLURLOs os;
    private Hashtable reqProps;
    /** Whether this connection counted itself when it took a place. */
    private boolean counted;
    /** Output was asked for, so the request waits for its body. */
    private boolean sendPending;

    public BLURLConn(URL u, boolean redirect, boolean priority) {
        super(u);
        this.redirect = redirect;
        this.priority = priority;
    }

    /** The browser's connection for http and https; the URL's own for any other protocol. */
    public static URLConnection open(URL u, boolean redirect, boolean priority)
            throws IOException {
        if (BLURLHandler.isBrowserProtocol(u.getProtocol())) {
            return new BLURLConn(u, redirect, priority);
        }
        return u.openConnection();
    }

    /**
     * Opens the browser's connection. With output asked for, the request waits for its body
     * (see BLURLOs); otherwise it is sent now and the response head awaited.
     */
    public synchronized void connect() throws IOException {
        if (connected || errorId != 0) {
            return;
        }
        // The sandbox decides first: its refusal is the applet's to see.
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            security.checkConnect(url.getHost(), portOf(url));
        }
        try {
            create0(url.toExternalForm());
            if (defReqProps != null) {
                handOver(defReqProps);
            }
            if (reqProps != null) {
                handOver(reqProps);
            }
            if (doOutput) {
                is = new BLURLIs(this);
                os = new BLURLOs(this);
                sendPending = true;
                connected = true;
                return;
            }
            send(null);
        } catch (IOException e) {
            fail();
            throw e;
        } catch (Exception e) {
            fail();
        }
    }

    private static int portOf(URL u) {
        if (u.getPort() != -1) {
            return u.getPort();
        }
        return "https".equals(u.getProtocol()) ? HTTPS_PORT : HTTP_PORT;
    }

    private void handOver(Hashtable properties) {
        for (Enumeration keys = properties.keys(); keys.hasMoreElements();) {
            String key = (String) keys.nextElement();
            setReqProp0(key + ": " + properties.get(key));
        }
    }

    private void fail() {
        giveBackPlace();
        sendPending = false;
        errorId = -1;
        connected = false;
    }

    /** Sends the request, with its body when there is one, and waits for the response head. */
    private void send(byte[] body) throws IOException {
        sendPending = false;
        if (body != null) {
            closeOut0(body);
        }
        // A body goes only with a method that carries one.
        if (doOutput && method.equals("GET")) {
            method = "POST";
        }
        takePlace();
        errorId = connect0(methodId(method), allowUserInteraction, useCaches, ifModifiedSince);
        if (errorId < 0) {
            giveBackPlace();
            throw new IOException();
        }
        int status;
        while ((status = isConnecting()) == HEAD_PENDING) {
            Thread.yield();
        }
        if (status != HEAD_SUCCESS) {
            giveBackPlace();
            errorId = status;
            connected = false;
            return;
        }
        if (is == null) {
            is = new BLURLIs(this);
        }
        connected = true;
    }

    /** Sends a request that waits for its body, with what has been written so far. */
    synchronized void ensureSent() throws IOException {
        if (sendPending) {
            os.close();
        }
    }

    private static int methodId(String name) {
        for (int i = 0; i < METHOD_NAMES.length; i++) {
            if (METHOD_NAMES[i].equals(name)) {
                return i;
            }
        }
        return GET;
    }

    private void takePlace() {
        long firstTry = System.currentTimeMillis();
        while (true) {
            synchronized (BLURLConn.class) {
                if (count < MAX_PLACES || priority) {
                    count++;
                    counted = true;
                    return;
                }
                if (System.currentTimeMillis() - firstTry >= PLACE_WAIT_MILLIS) {
                    count = 0;
                    counted = false;
                    return;
                }
            }
            Thread.yield();
        }
    }

    private void giveBackPlace() {
        readAll();
    }

    /** Gives the connection's place back, once. */
    void readAll() {
        synchronized (BLURLConn.class) {
            if (readAll == 0 && counted && count > 0) {
                count--;
            }
            counted = false;
            readAll = 1;
        }
    }

    public InputStream getInputStream() throws IOException {
        if (!doInput) {
            return null;
        }
        if (!connected) {
            connect();
        }
        ensureSent();
        if (!connected) {
            giveBackPlace();
            throw new IOException();
        }
        return is;
    }

    public OutputStream getOutputStream() throws IOException {
        if (!doOutput) {
            return null;
        }
        if (!connected) {
            connect();
        }
        if (!connected) {
            throw new IOException();
        }
        if (os == null) {
            throw new ProtocolException("request already sent");
        }
        return os;
    }

    /** Connects, and sends a request that waits for its body; false when it failed. */
    private boolean responding() {
        try {
            if (!connected) {
                connect();
            }
            ensureSent();
        } catch (IOException e) {
            return false;
        }
        return connected;
    }

    public int getContentLength() {
        return responding() ? getContentLength0() : -1;
    }

    public String getHeaderField(String name) {
        return responding() ? getHeaderField0(name) : null;
    }

    public String getHeaderFieldKey(int n) {
        return responding() ? getHeaderFieldKey0(n) : null;
    }

    /** The value of the header line whose name getHeaderFieldKey(n) answers. */
    public String getHeaderField(int n) {
        return responding() ? getHeaderFieldValue0(n) : null;
    }

    public void setRequestProperty(String key, String value) {
        if (connected) {
            throw new IllegalAccessError("Already connected");
        }
        if (reqProps == null) {
            reqProps = new Hashtable(PROPERTIES_CAPACITY);
        }
        put(reqProps, key, value);
    }

    public String getRequestProperty(String key) {
        if (connected) {
            throw new IllegalAccessError("Already connected");
        }
        return reqProps == null ? null : (String) reqProps.get(key);
    }

    public static synchronized void setDefaultRequestProperty(String key, String value) {
        if (defReqProps == null) {
            defReqProps = new Hashtable(PROPERTIES_CAPACITY);
        }
        put(defReqProps, key, value);
    }

    public static synchronized String getDefaultRequestProperty(String key) {
        return defReqProps == null ? null : (String) defReqProps.get(key);
    }

    private static void put(Hashtable properties, String key, String value) {
        if (value == null) {
            properties.remove(key);
        } else {
            properties.put(key, value);
        }
    }

    public void disconnect() {
        giveBackPlace();
        dispose0();
        connected = false;
    }

    /** The response body's stream is done with. */
    synchronized void closeIn() throws IOException {
        giveBackPlace();
        is = null;
        if (os == null) {
            dispose0();
        }
    }

    /** The request body's stream closed: the request goes out now, with those bytes. */
    synchronized void closeOut(byte[] bytes) throws IOException {
        os = null;
        if (sendPending) {
            try {
                send(bytes);
            } catch (IOException e) {
                fail();
                throw e;
            }
        }
        if (is == null) {
            dispose0();
        }
    }

    public native boolean usingProxy();

    private native void create0(String url);

    private native int connect0(int method, boolean allowUserInteraction, boolean useCaches,
            long ifModifiedSince);

    private native int isConnecting();

    private native void setReqProp0(String line);

    private native String getHeaderField0(String name);

    private native String getHeaderFieldKey0(int index);

    private native String getHeaderFieldValue0(int index);

    private native int getContentLength0();

    native int read0(byte[] bytes, int offset, int length);

    private native void closeOut0(byte[] bytes);

    private native void dispose0();

    protected native void finalize();
}
