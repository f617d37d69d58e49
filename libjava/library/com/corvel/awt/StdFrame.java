package com.corvel.awt;

import java.awt.Toolkit;
import java.awt.peer.ComponentPeer;

/** The frame of an applet that has no browser window to live in: a top-level frame of its own. */
public class StdFrame extends java.awt.Frame {
    private final int keyBinding;

    /** A frame whose components translate the handheld's buttons through those key bindings. */
    public StdFrame(int keyBinding) {
        this.keyBinding = keyBinding;
    }

    public void addNotify() {
        if (getPeer() == null) {
            Toolkit toolkit = getToolkit();
            if (toolkit instanceof XrwToolkit) {
                setPeer(new StdFrmImpl((XrwToolkit) toolkit, this, keyBinding));
            }
        }
        super.addNotify();
    }

    protected native void setPeer(ComponentPeer peer);
}
