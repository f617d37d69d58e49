package com.corvel.awt;

import java.awt.Color;
import java.awt.Rectangle;
import java.awt.SystemColor;
import java.awt.Window;
import java.awt.peer.WindowPeer;

/** The peer of a top-level window: its place is in screen coordinates. */
public class WndImpl extends ContImpl implements WindowPeer {
    /** A peer whose subclass makes the platform window. */
    WndImpl(XrwToolkit toolkit, Window target) {
        super(toolkit, target);
    }

    /** The peer of a bare window, a popup without a caption. */
    static WndImpl bare(XrwToolkit toolkit, Window target) {
        WndImpl peer = new WndImpl(toolkit, target);
        peer.takeSystemColours(SystemColor.window);
        Rectangle bounds = target.getBounds();
        peer.create(null, target.isVisible(), target.isEnabled(), bounds.x, bounds.y,
                bounds.width, bounds.height, rgbOf(target.getForeground(), 0),
                rgbOf(target.getBackground(), 0xFFFFFF), null, peer.udata);
        peer.created();
        return peer;
    }

    /**
     * A top-level window that was given no colours of its own takes the system's as its peer is
     * made, so that what inherits them (a plain canvas filling with getBackground) draws as the
     * window shows, not in black.
     */
    final void takeSystemColours(Color background) {
        Window window = (Window) target;
        if (getRealFg(window) == null) {
            window.setForeground(SystemColor.windowText);
        }
        if (getRealBg(window) == null) {
            window.setBackground(background);
        }
    }

    public native void toFront();

    public native void toBack();

    private native void create(ContImpl owner, boolean visible, boolean enabled, int x, int y,
            int width, int height, int foreground, int background, String text, int keyBinding);
}
