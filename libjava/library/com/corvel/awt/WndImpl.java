package com.corvel.awt;

import java.awt.Window;
import java.awt.peer.WindowPeer;

/** The peer of a top-level window: its place is in screen coordinates. */
public class WndImpl extends ContImpl implements WindowPeer {
    WndImpl(XrwToolkit toolkit, Window target) {
        super(toolkit, target);
    }

    public native void toFront();

    public native void toBack();
}
