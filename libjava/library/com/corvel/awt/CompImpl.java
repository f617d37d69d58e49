package com.corvel.awt;

import java.awt.AWTEvent;
import java.awt.Color;
import java.awt.Component;
import java.awt.Container;
import java.awt.Cursor;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Toolkit;
import java.awt.event.PaintEvent;
import java.awt.image.ColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.peer.ComponentPeer;

/**
 * The peer of a component: a platform window on the native side, named by `id`. Every native
 * does nothing while `id` is 0, before creation and after finalize.
 */
public class CompImpl implements ComponentPeer, GuiObj {
    // The natives read `id` as the sixth instance field: keep these fields and their order.
    XrwToolkit toolkit;
    Component target;
    ContImpl parent;
    /** The applet's key bindings, as the native side names them; 0 for none. */
    int udata;
    boolean isNativeComponent;
    int id;

    CompImpl(XrwToolkit toolkit, Component target) {
        this.toolkit = toolkit;
        this.target = target;
        Container container = target == null ? null : target.getParent();
        if (container != null && container.getPeer() instanceof ContImpl) {
            parent = (ContImpl) container.getPeer();
            udata = parent.udata;
        }
    }

    /** Starts delivering the native events of the peer made by a create native. */
    final void created() {
        if (id != 0) {
            toolkit.eventQueue().register(id, this);
        }
    }

    /** The peer of the component that the new window goes beneath: the one added before it. */
    final CompImpl siblingPeer() {
        Container container = target.getParent();
        if (container == null) {
            return null;
        }
        Component[] children = container.getComponents();
        CompImpl sibling = null;
        for (int i = 0; i < children.length && children[i] != target; i++) {
            if (children[i].getPeer() instanceof CompImpl) {
                sibling = (CompImpl) children[i].getPeer();
            }
        }
        return sibling;
    }

    final int position() {
        Container container = target.getParent();
        if (container == null) {
            return 0;
        }
        Component[] children = container.getComponents();
        for (int i = 0; i < children.length; i++) {
            if (children[i] == target) {
                return i;
            }
        }
        return children.length;
    }

    static int rgbOf(Color colour, int otherwise) {
        return colour == null ? otherwise : colour.getRGB() & 0xFFFFFF;
    }

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
    }

    public void paint(Graphics g) {
    }

    public void print(Graphics g) {
    }

    public void repaint(long time, int x, int y, int width, int height) {
        repaint0(time, x, y, width, height);
    }

    public void setBounds(int x, int y, int width, int height) {
        setBounds0(parent, x, y, width, height);
    }

    // The window asks for paint when it is shown or uncovered, and repaint for update; either
    // way the component draws on a context of its window, clipped to the area asked for.
    public void handleEvent(AWTEvent event) {
        int id = event.getID();
        if (id != PaintEvent.PAINT && id != PaintEvent.UPDATE) {
            return;
        }
        Graphics g = getGraphics();
        try {
            Rectangle area = ((PaintEvent) event).getUpdateRect();
            g.clipRect(area.x, area.y, area.width, area.height);
            if (id == PaintEvent.PAINT) {
                target.paint(g);
            } else {
                target.update(g);
            }
        } finally {
            g.dispose();
        }
    }

    public Point getLocationOnScreen() {
        Point at = new Point();
        getLocationOnScreen0(at);
        return at;
    }

    // A kind that has no size of its own takes the component's.
    public Dimension getPreferredSize() {
        Dimension size = new Dimension();
        getPreferredSize0(size);
        return size.width < 0 || size.height < 0 ? target.getSize() : size;
    }

    public Dimension getMinimumSize() {
        Dimension size = new Dimension();
        getMinimumSize0(size);
        return size.width < 0 || size.height < 0 ? target.getSize() : size;
    }

    public ColorModel getColorModel() {
        return toolkit.getColorModel();
    }

    public Toolkit getToolkit() {
        return toolkit;
    }

    public Graphics getGraphics() {
        return toolkit.graphicsFor(this);
    }

    public FontMetrics getFontMetrics(Font font) {
        return new FMImpl(font, null, this);
    }

    public void dispose() {
        toolkit.eventQueue().unregister(id);
        dispose0();
    }

    public void setForeground(Color colour) {
        setForeground0(rgbOf(colour, 0));
    }

    public void setBackground(Color colour) {
        setBackground0(rgbOf(colour, 0xFFFFFF));
    }

    public void setFont(Font font) {
        if (font != null) {
            setFont0(FontImpl.of(font), font.getName(), font.getSize());
        }
    }

    public Image createImage(ImageProducer producer) {
        return toolkit.createImage(producer);
    }

    public Image createImage(int width, int height) {
        return toolkit.createOffscreenImage(this, width, height);
    }

    public boolean prepareImage(Image image, int width, int height, ImageObserver observer) {
        return toolkit.prepareImage(image, width, height, observer);
    }

    public int checkImage(Image image, int width, int height, ImageObserver observer) {
        return toolkit.checkImage(image, width, height, observer);
    }

    public Dimension preferredSize() {
        return getPreferredSize();
    }

    public Dimension minimumSize() {
        return getMinimumSize();
    }

    public void show() {
        setVisible(true);
    }

    public void hide() {
        setVisible(false);
    }

    public void enable() {
        setEnabled(true);
    }

    public void disable() {
        setEnabled(false);
    }

    public void reshape(int x, int y, int width, int height) {
        setBounds(x, y, width, height);
    }

    /** Destroys the window, if it is still there, and frees the native peer. */
    protected native void finalize();

    public native void setVisible(boolean visible);

    public native void setEnabled(boolean enabled);

    native void repaint0(long time, int x, int y, int width, int height);

    native void invalidate0();

    native void setBounds0(CompImpl parent, int x, int y, int width, int height);

    native void getLocationOnScreen0(Point at);

    native void getPreferredSize0(Dimension size);

    native void getMinimumSize0(Dimension size);

    native void dispose0();

    native void setForeground0(int rgb);

    native void setBackground0(int rgb);

    /** The font of the font's peer, of that family and size. */
    native void setFont0(FontImpl font, String family, int size);

    public native void setCursor(Cursor cursor);

    public native void requestFocus();

    public native boolean isFocusTraversable();

    public native boolean isDoubleBuffered();

    public native void lock();

    public native void unlock();

    native Color getRealFg(Component component);

    native Color getRealBg(Component component);
}
