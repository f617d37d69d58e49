package com.corvel.awt;

import java.awt.AWTError;
import java.awt.peer.FontPeer;

/** The peer of a font: the native font record in `id`, whose device font is made on first use. */
public class FontImpl implements FontPeer {
    // The natives read and set `id` by this name.
    int id;
    final String name;
    final int style;

    public FontImpl(String name, int style) {
        this.name = name;
        this.style = style;
        create(name, style);
    }

    /**
     * The peer of a Java font: its own when this toolkit made it, else, for a program that runs
     * without this toolkit, a new one.
     */
    static FontImpl of(java.awt.Font font) {
        FontPeer peer = null;
        try {
            peer = font.getPeer();
        } catch (AWTError e) {
            // No toolkit: the font gets a peer of its own here.
        }
        return peer instanceof FontImpl ? (FontImpl) peer
                                        : new FontImpl(font.getName(), font.getStyle());
    }

    private native void create(String name, int style);

    protected native void finalize();
}
