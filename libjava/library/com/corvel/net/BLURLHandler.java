package com.corvel.net;

import java.io.IOException;
import java.net.URL;
import java.net.URLConnection;
import java.net.URLStreamHandler;

/** The stream handler of the protocols that the browser's network stack serves. */
public class BLURLHandler extends URLStreamHandler {
    public BLURLHandler() {
    }

    static boolean isBrowserProtocol(String protocol) {
        return "http".equals(protocol) || "https".equals(protocol);
    }

    protected URLConnection openConnection(URL u) throws IOException {
        return isBrowserProtocol(u.getProtocol()) ? new BLURLConn(u, false, false) : null;
    }
}
