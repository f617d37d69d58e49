package com.corvel.awt;

import java.awt.Label;
import java.awt.peer.LabelPeer;

/** The peer of a label: a window that paints its text on one line. */
public class LblImpl extends CompImpl implements LabelPeer {
    LblImpl(XrwToolkit toolkit, Label target) {
        super(toolkit, target);
        create(target.getText(), target.getAlignment(), parent, position(), siblingPeer(),
                target.isVisible(), target.isEnabled(), target.getLocation().x,
                target.getLocation().y, target.getSize().width, target.getSize().height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), 0xFFFFFF), udata);
        created();
    }

    private native void create(String text, int alignment, ContImpl parent, int position,
            CompImpl sibling, boolean visible, boolean enabled, int x, int y, int width,
            int height, int foreground, int background, int keyBinding);

    public native void setText(String text);

    public native void setAlignment(int alignment);
}
