package com.corvel.awt;

import java.awt.Toolkit;
import java.awt.peer.ComponentPeer;
import sun.awt.EmbeddedFrame;

/**
 * The Java frame of an applet: it lives inside the browser's page window, whose id it is given,
 * and the browser places and sizes it.
 */
public class AppletFrame extends EmbeddedFrame {
    private final int browserWindow;
    private final int keyBinding;

    /** A frame in the browser window of that id, whose components use those key bindings. */
    public AppletFrame(int browserWindow, int width, int height, int keyBinding) {
        this.browserWindow = browserWindow;
        this.keyBinding = keyBinding;
        setSize(width, height);
    }

    public void addNotify() {
        if (getPeer() == null) {
            Toolkit toolkit = getToolkit();
            if (toolkit instanceof XrwToolkit) {
                setPeer(((XrwToolkit) toolkit).createAppletFrame(this, browserWindow,
                        getSize().width, getSize().height, keyBinding));
            }
        }
        // With the peer in place, the frame makes only its children's.
        super.addNotify();
    }

    /** The line under "Applet:" until the applet covers it. */
    public void showStatus(String status) {
        if (getPeer() instanceof AppletFrmImpl) {
            ((AppletFrmImpl) getPeer()).setStatus(status);
        }
    }

    protected native void setPeer(ComponentPeer peer);
}
