package com.corvel.awt;

import java.awt.Frame;
import java.awt.Image;
import java.awt.MenuBar;
import java.awt.Rectangle;
import java.awt.SystemColor;
import java.awt.peer.FramePeer;

/** The peer of a frame: a top-level window with a caption, and a menu bar at the screen's foot. */
public class FrmImpl extends WndImpl implements FramePeer {
    /** What the native side is told the frame is; it reads nothing of it. */
    static final int PLAIN_FRAME = 0;

    /** A peer whose subclass makes the platform window. */
    FrmImpl(XrwToolkit toolkit, Frame target, boolean subclassCreates) {
        super(toolkit, target);
    }

    FrmImpl(XrwToolkit toolkit, Frame target) {
        super(toolkit, target);
        takeSystemColours(SystemColor.window);
        Rectangle bounds = target.getBounds();
        create(PLAIN_FRAME, target.getTitle(), null, target.isResizable(), null, target.isVisible(),
                target.isEnabled(), bounds.x, bounds.y, bounds.width, bounds.height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), 0xFFFFFF), null,
                udata);
        created();
    }

    public native void setTitle(String title);

    public void setIconImage(Image image) {
        if (image instanceof ImageImpl) {
            setIcon0((ImageImpl) image);
        }
    }

    /** The bar shows at the foot of the screen while the frame is active. */
    /** A frame whose bar is taken away (null) takes its strip off the screen. */
    public void setMenuBar(MenuBar menuBar) {
        if (menuBar == null) {
            setMenuBar0(null);
        } else if (menuBar.getPeer() instanceof MBImpl) {
            setMenuBar0((MBImpl) menuBar.getPeer());
        }
    }

    public native void setResizable(boolean resizable);

    private native void setIcon0(ImageImpl image);

    private native void setMenuBar0(MBImpl menuBar);

    private native void create(int kind, String title, ImageImpl icon, boolean resizable,
            ContImpl owner, boolean visible, boolean enabled, int x, int y, int width, int height,
            int foreground, int background, String text, int keyBinding);
}
