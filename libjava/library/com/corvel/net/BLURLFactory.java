package com.corvel.net;

import java.net.URL;
import java.net.URLStreamHandler;
import java.net.URLStreamHandlerFactory;

/** Gives "http:" and "https:" URLs to the browser's network stack; the applet manager installs it. */
public class BLURLFactory implements URLStreamHandlerFactory {
    public BLURLFactory() {
    }

    public static void registerBLURL() {
        URL.setURLStreamHandlerFactory(new BLURLFactory());
    }

    /** Null for other protocols, which the class library's own handlers take. */
    public URLStreamHandler createURLStreamHandler(String protocol) {
        return BLURLHandler.isBrowserProtocol(protocol) ? new BLURLHandler() : null;
    }
}
