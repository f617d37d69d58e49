package com.corvel.applet;

import java.awt.BorderLayout;
import java.awt.Frame;

/**
 * The frame of an applet read from a document, which has no browser window, until the toolkit
 * makes the peers of top-level frames: it has no window, so the applet runs but nothing of it
 * shows. This file goes when they land.
 */
final class StdFrameToCome extends Frame {
    StdFrameToCome(String title) {
        super(title);
        setLayout(new BorderLayout());
    }

    public void addNotify() {
    }
}
