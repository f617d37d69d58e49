package com.corvel.awt;

import java.awt.Container;
import java.awt.Insets;
import java.awt.peer.ContainerPeer;

/**
 * The peer of a container. While a container lays itself out, the moves of its children are kept
 * and made at the end, and the event thread waits meanwhile.
 */
public class ContImpl extends CompImpl implements ContainerPeer {
    ContImpl(XrwToolkit toolkit, Container target) {
        super(toolkit, target);
    }

    public Insets getInsets() {
        Insets insets = new Insets(0, 0, 0, 0);
        getInsets0(insets);
        return insets;
    }

    public Insets insets() {
        return getInsets();
    }

    native void getInsets0(Insets insets);

    public native void beginValidate();

    public native void endValidate();
}
