package com.corvel.awt;

import java.awt.Canvas;
import java.awt.peer.CanvasPeer;

/** The peer of a canvas: a self-drawn child window of its container. */
public class CanvasImpl extends CompImpl implements CanvasPeer {
    CanvasImpl(XrwToolkit toolkit, Canvas target) {
        super(toolkit, target);
        create(parent, position(), siblingPeer(), target.isVisible(), target.isEnabled(),
                target.getLocation().x, target.getLocation().y, target.getSize().width,
                target.getSize().height, rgbOf(target.getForeground(), 0),
                rgbOf(target.getBackground(), 0xFFFFFF), udata);
        created();
    }

    private native void create(ContImpl parent, int position, CompImpl sibling, boolean visible,
            boolean enabled, int x, int y, int width, int height, int foreground, int background,
            int keyBinding);
}
