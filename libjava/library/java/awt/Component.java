package java.awt;

import java.awt.event.*;
import java.awt.image.ColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.peer.ComponentPeer;
import java.awt.peer.LightweightPeer;
import java.io.PrintStream;
import java.io.PrintWriter;
import java.util.Locale;
import java.util.Vector;

/**
 * Something on the screen that draws itself and takes input. A component without a peer is laid
 * out and sized all the same; addNotify, called when its container is shown, makes the peer.
 *
 * Events arrive by dispatchEvent. A component with listeners, or one that enabled events,
 * receives them through processEvent; any other receives them in the first release's form,
 * through handleEvent and its mouseDown, keyDown, action... methods, and passes those it does
 * not handle to its parent.
 */
public abstract class Component implements ImageObserver, MenuContainer, java.io.Serializable {
    private static final long serialVersionUID = -7644114512714619750L;

    // The natives read peer as the first field of this class, and foreground and background by
    // name: keep their names and peer's place.
    transient ComponentPeer peer;
    transient Container parent;
    int x;
    int y;
    int width;
    int height;
    Color foreground;
    Color background;
    Font font;
    Cursor cursor = Cursor.getDefaultCursor();
    Locale locale;
    boolean visible = true;
    boolean enabled = true;
    boolean valid = false;
    Vector popups;
    private String name;
    private boolean nameExplicitlySet;

    /** The one lock of the component tree, taken while it is changed or laid out. */
    private static final Object LOCK = new Object();
    /** The same lock, for the menus. */
    static final Object LOCK_FOR_MENUS = LOCK;

    /** Sizes answered since the last invalidate. */
    Dimension minSize;
    Dimension prefSize;

    /** True once listeners or enableEvents asked for the listener model. */
    boolean newEventsOnly;
    transient ComponentListener componentListener;
    transient FocusListener focusListener;
    transient KeyListener keyListener;
    transient MouseListener mouseListener;
    transient MouseMotionListener mouseMotionListener;
    long eventMask;

    public static final float TOP_ALIGNMENT = 0.0f;
    public static final float CENTER_ALIGNMENT = 0.5f;
    public static final float BOTTOM_ALIGNMENT = 1.0f;
    public static final float LEFT_ALIGNMENT = 0.0f;
    public static final float RIGHT_ALIGNMENT = 1.0f;

    /** The largest size of a component whose layout sets none. */
    private static final int UNBOUNDED = Short.MAX_VALUE;
    /** How often an image that is still arriving is drawn again, in milliseconds. */
    private static final int IMAGE_REDRAW_MS = 100;

    protected Component() {
    }

    /** The name a new component of this kind is given, such as "canvas0"; none here. */
    String constructComponentName() {
        return null;
    }

    public String getName() {
        if (name == null && !nameExplicitlySet) {
            synchronized (this) {
                if (name == null && !nameExplicitlySet)
                    name = constructComponentName();
            }
        }
        return name;
    }

    public void setName(String name) {
        synchronized (this) {
            this.name = name;
            nameExplicitlySet = true;
        }
    }

    public Container getParent() {
        return parent;
    }

    /** @deprecated Programs should not reach the peer. */
    public ComponentPeer getPeer() {
        return peer;
    }

    public final Object getTreeLock() {
        return LOCK;
    }

    boolean isLightweightPeer() {
        return peer instanceof LightweightPeer;
    }

    /** The peer when it has a native window of its own; null for none or a lightweight one. */
    private ComponentPeer nativePeer() {
        ComponentPeer peer = this.peer;
        return peer instanceof LightweightPeer ? null : peer;
    }

    public Toolkit getToolkit() {
        ComponentPeer peer = nativePeer();
        if (peer != null)
            return peer.getToolkit();
        Container parent = this.parent;
        if (parent != null)
            return parent.getToolkit();
        return Toolkit.getDefaultToolkit();
    }

    public boolean isValid() {
        return peer != null && valid;
    }

    public boolean isVisible() {
        return visible;
    }

    public boolean isShowing() {
        if (visible && peer != null) {
            Container parent = this.parent;
            return parent == null || parent.isShowing();
        }
        return false;
    }

    public boolean isEnabled() {
        return enabled;
    }

    public void setEnabled(boolean b) {
        enable(b);
    }

    /** @deprecated Use setEnabled. */
    public void enable() {
        if (!enabled) {
            synchronized (getTreeLock()) {
                enabled = true;
                if (peer != null)
                    peer.setEnabled(true);
            }
        }
    }

    /** @deprecated Use setEnabled. */
    public void enable(boolean b) {
        if (b)
            enable();
        else
            disable();
    }

    /** @deprecated Use setEnabled. */
    public void disable() {
        if (enabled) {
            synchronized (getTreeLock()) {
                enabled = false;
                if (peer != null)
                    peer.setEnabled(false);
            }
        }
    }

    public void setVisible(boolean b) {
        show(b);
    }

    /** @deprecated Use setVisible. */
    public void show() {
        if (!visible) {
            synchronized (getTreeLock()) {
                visible = true;
                if (peer != null) {
                    peer.setVisible(true);
                    if (isLightweightPeer())
                        repaint();
                }
                postComponentEvent(ComponentEvent.COMPONENT_SHOWN);
                if (parent != null)
                    parent.invalidate();
            }
        }
    }

    /** @deprecated Use setVisible. */
    public void show(boolean b) {
        if (b)
            show();
        else
            hide();
    }

    /** @deprecated Use setVisible. */
    public void hide() {
        if (visible) {
            synchronized (getTreeLock()) {
                visible = false;
                if (peer != null) {
                    peer.setVisible(false);
                    if (isLightweightPeer() && parent != null)
                        parent.repaint(x, y, width, height);
                }
                postComponentEvent(ComponentEvent.COMPONENT_HIDDEN);
                if (parent != null)
                    parent.invalidate();
            }
        }
    }

    public Color getForeground() {
        Color foreground = this.foreground;
        if (foreground != null)
            return foreground;
        Container parent = this.parent;
        return parent != null ? parent.getForeground() : null;
    }

    public void setForeground(Color c) {
        foreground = c;
        ComponentPeer peer = this.peer;
        if (peer != null) {
            c = getForeground();
            if (c != null)
                peer.setForeground(c);
        }
    }

    public Color getBackground() {
        Color background = this.background;
        if (background != null)
            return background;
        Container parent = this.parent;
        return parent != null ? parent.getBackground() : null;
    }

    public void setBackground(Color c) {
        background = c;
        ComponentPeer peer = this.peer;
        if (peer != null) {
            c = getBackground();
            if (c != null)
                peer.setBackground(c);
        }
    }

    public Font getFont() {
        Font font = this.font;
        if (font != null)
            return font;
        Container parent = this.parent;
        return parent != null ? parent.getFont() : null;
    }

    public void setFont(Font f) {
        synchronized (getTreeLock()) {
            font = f;
            ComponentPeer peer = this.peer;
            if (peer != null) {
                f = getFont();
                if (f != null)
                    peer.setFont(f);
            }
        }
        // The preferred sizes of text depend on the font.
        invalidate();
    }

    public Locale getLocale() {
        Locale locale = this.locale;
        if (locale != null)
            return locale;
        Container parent = this.parent;
        if (parent == null)
            throw new IllegalComponentStateException(
                "This component must have a parent in order to determine its locale");
        return parent.getLocale();
    }

    public void setLocale(Locale l) {
        locale = l;
    }

    public ColorModel getColorModel() {
        ComponentPeer peer = nativePeer();
        if (peer != null)
            return peer.getColorModel();
        return getToolkit().getColorModel();
    }

    public Point getLocation() {
        return location();
    }

    public Point getLocationOnScreen() {
        synchronized (getTreeLock()) {
            if (peer == null || !isShowing())
                throw new IllegalComponentStateException(
                    "component must be showing on the screen to determine its location");
            if (!isLightweightPeer())
                return peer.getLocationOnScreen();
            Container host = getNativeContainer();
            Point pt = host.peer.getLocationOnScreen();
            for (Component c = this; c != host; c = c.getParent())
                pt.translate(c.x, c.y);
            return pt;
        }
    }

    /** @deprecated Use getLocation. */
    public Point location() {
        return new Point(x, y);
    }

    public void setLocation(int x, int y) {
        move(x, y);
    }

    /** @deprecated Use setLocation. */
    public void move(int x, int y) {
        setBounds(x, y, width, height);
    }

    public void setLocation(Point p) {
        setLocation(p.x, p.y);
    }

    public Dimension getSize() {
        return size();
    }

    /** @deprecated Use getSize. */
    public Dimension size() {
        return new Dimension(width, height);
    }

    public void setSize(int width, int height) {
        resize(width, height);
    }

    /** @deprecated Use setSize. */
    public void resize(int width, int height) {
        setBounds(x, y, width, height);
    }

    public void setSize(Dimension d) {
        resize(d);
    }

    /** @deprecated Use setSize. */
    public void resize(Dimension d) {
        setSize(d.width, d.height);
    }

    public Rectangle getBounds() {
        return bounds();
    }

    /** @deprecated Use getBounds. */
    public Rectangle bounds() {
        return new Rectangle(x, y, width, height);
    }

    public void setBounds(int x, int y, int width, int height) {
        reshape(x, y, width, height);
    }

    /** @deprecated Use setBounds. */
    public void reshape(int x, int y, int width, int height) {
        synchronized (getTreeLock()) {
            boolean resized = this.width != width || this.height != height;
            boolean moved = this.x != x || this.y != y;
            if (!resized && !moved)
                return;
            int oldX = this.x, oldY = this.y, oldWidth = this.width, oldHeight = this.height;
            this.x = x;
            this.y = y;
            this.width = width;
            this.height = height;
            if (peer != null) {
                if (isLightweightPeer()) {
                    if (parent != null && visible) {
                        parent.repaint(oldX, oldY, oldWidth, oldHeight);
                        repaint();
                    }
                } else {
                    peer.setBounds(x, y, width, height);
                }
                if (resized)
                    invalidate();
                if (parent != null && parent.valid)
                    parent.invalidate();
            }
            if (resized)
                postComponentEvent(ComponentEvent.COMPONENT_RESIZED);
            if (moved)
                postComponentEvent(ComponentEvent.COMPONENT_MOVED);
        }
    }

    public void setBounds(Rectangle r) {
        setBounds(r.x, r.y, r.width, r.height);
    }

    /** Queues a component event of id for the listeners, when any listens. */
    private void postComponentEvent(int id) {
        if (componentListener != null || (eventMask & AWTEvent.COMPONENT_EVENT_MASK) != 0)
            postSystemEvent(new ComponentEvent(this, id));
    }

    /**
     * Queues an event that the library makes (a component moved, a child was added) on the
     * system queue, or, where no toolkit can be had, hands it on at once.
     */
    static void postSystemEvent(AWTEvent e) {
        Toolkit toolkit = Toolkit.getToolkitIfAny();
        if (toolkit != null) {
            toolkit.getSystemEventQueueImpl().postEvent(e);
        } else {
            Object src = e.getSource();
            if (src instanceof Component)
                ((Component) src).dispatchEvent(e);
            else if (src instanceof MenuComponent)
                ((MenuComponent) src).dispatchEvent(e);
        }
    }

    public Dimension getPreferredSize() {
        return preferredSize();
    }

    /** @deprecated Use getPreferredSize. */
    public Dimension preferredSize() {
        Dimension dim = prefSize;
        if (dim != null && isValid())
            return dim;
        synchronized (getTreeLock()) {
            ComponentPeer peer = nativePeer();
            prefSize = peer != null ? peer.getPreferredSize() : getMinimumSize();
            return prefSize;
        }
    }

    public Dimension getMinimumSize() {
        return minimumSize();
    }

    /** @deprecated Use getMinimumSize. */
    public Dimension minimumSize() {
        Dimension dim = minSize;
        if (dim != null && isValid())
            return dim;
        synchronized (getTreeLock()) {
            ComponentPeer peer = nativePeer();
            minSize = peer != null ? peer.getMinimumSize() : size();
            return minSize;
        }
    }

    public Dimension getMaximumSize() {
        return new Dimension(UNBOUNDED, UNBOUNDED);
    }

    public float getAlignmentX() {
        return CENTER_ALIGNMENT;
    }

    public float getAlignmentY() {
        return CENTER_ALIGNMENT;
    }

    public void doLayout() {
        layout();
    }

    /** @deprecated Use doLayout. */
    public void layout() {
    }

    public void validate() {
        if (!valid) {
            synchronized (getTreeLock()) {
                valid = true;
            }
        }
    }

    public void invalidate() {
        synchronized (getTreeLock()) {
            valid = false;
            prefSize = null;
            minSize = null;
            if (parent != null && parent.valid)
                parent.invalidate();
        }
    }

    public Graphics getGraphics() {
        if (isLightweightPeer()) {
            if (parent == null)
                return null;
            Graphics g = parent.getGraphics();
            if (g == null)
                return null;
            g.translate(x, y);
            g.clipRect(0, 0, width, height);
            g.setFont(getFont());
            return g;
        }
        ComponentPeer peer = this.peer;
        return peer != null ? peer.getGraphics() : null;
    }

    public FontMetrics getFontMetrics(Font font) {
        ComponentPeer peer = nativePeer();
        if (peer != null)
            return peer.getFontMetrics(font);
        return getToolkit().getFontMetrics(font);
    }

    public synchronized void setCursor(Cursor cursor) {
        this.cursor = cursor;
        ComponentPeer peer = this.peer;
        if (peer != null)
            peer.setCursor(cursor);
    }

    public Cursor getCursor() {
        return cursor;
    }

    public void paint(Graphics g) {
    }

    /** Clears to the background and paints; a lightweight component only paints. */
    public void update(Graphics g) {
        if (!isLightweightPeer()) {
            fillBackground(g);
            g.setColor(getForeground());
        }
        paint(g);
    }

    /**
     * Fills the component with its background colour; with no colour here or above, with the
     * colour its window erases with (filling with a null colour would paint the foreground).
     */
    final void fillBackground(Graphics g) {
        Color background = getBackground();
        if (background == null) {
            g.clearRect(0, 0, width, height);
        } else {
            g.setColor(background);
            g.fillRect(0, 0, width, height);
        }
    }

    public void paintAll(Graphics g) {
        ComponentPeer peer = this.peer;
        if (visible && peer != null) {
            validate();
            if (peer instanceof LightweightPeer)
                paint(g);
            else
                peer.paint(g);
        }
    }

    public void repaint() {
        repaint(0, 0, 0, width, height);
    }

    public void repaint(long tm) {
        repaint(tm, 0, 0, width, height);
    }

    public void repaint(int x, int y, int width, int height) {
        repaint(0, x, y, width, height);
    }

    /** Asks for an update of the area within tm milliseconds; a lightweight asks its parent. */
    public void repaint(long tm, int x, int y, int width, int height) {
        if (isLightweightPeer()) {
            if (parent != null) {
                int px = this.x + Math.max(x, 0);
                int py = this.y + Math.max(y, 0);
                int pwidth = Math.min(width, this.width);
                int pheight = Math.min(height, this.height);
                parent.repaint(tm, px, py, pwidth, pheight);
            }
            return;
        }
        ComponentPeer peer = this.peer;
        if (peer != null && width > 0 && height > 0)
            peer.repaint(tm, x, y, width, height);
    }

    public void print(Graphics g) {
        paint(g);
    }

    public void printAll(Graphics g) {
        ComponentPeer peer = this.peer;
        if (visible && peer != null) {
            validate();
            if (peer instanceof LightweightPeer)
                print(g);
            else
                peer.print(g);
        }
    }

    /** Draws the image again as its pixels arrive; false once it is whole or was aborted. */
    public boolean imageUpdate(Image img, int flags, int x, int y, int w, int h) {
        int rate = -1;
        if ((flags & (FRAMEBITS | ALLBITS)) != 0)
            rate = 0;
        else if ((flags & SOMEBITS) != 0)
            rate = IMAGE_REDRAW_MS;
        if (rate >= 0)
            repaint(rate, 0, 0, width, height);
        return (flags & (ALLBITS | ABORT)) == 0;
    }

    public Image createImage(ImageProducer producer) {
        ComponentPeer peer = nativePeer();
        if (peer != null)
            return peer.createImage(producer);
        return getToolkit().createImage(producer);
    }

    /** An offscreen image to draw on; null while the component has no peer. */
    public Image createImage(int width, int height) {
        ComponentPeer peer = this.peer;
        if (peer instanceof LightweightPeer)
            return parent != null ? parent.createImage(width, height) : null;
        return peer != null ? peer.createImage(width, height) : null;
    }

    public boolean prepareImage(Image image, ImageObserver observer) {
        return prepareImage(image, -1, -1, observer);
    }

    public boolean prepareImage(Image image, int width, int height, ImageObserver observer) {
        ComponentPeer peer = this.peer;
        if (peer instanceof LightweightPeer) {
            return parent != null ? parent.prepareImage(image, width, height, observer)
                                  : getToolkit().prepareImage(image, width, height, observer);
        }
        return peer != null ? peer.prepareImage(image, width, height, observer)
                            : getToolkit().prepareImage(image, width, height, observer);
    }

    public int checkImage(Image image, ImageObserver observer) {
        return checkImage(image, -1, -1, observer);
    }

    public int checkImage(Image image, int width, int height, ImageObserver observer) {
        ComponentPeer peer = this.peer;
        if (peer instanceof LightweightPeer) {
            return parent != null ? parent.checkImage(image, width, height, observer)
                                  : getToolkit().checkImage(image, width, height, observer);
        }
        return peer != null ? peer.checkImage(image, width, height, observer)
                            : getToolkit().checkImage(image, width, height, observer);
    }

    public boolean contains(int x, int y) {
        return inside(x, y);
    }

    /** @deprecated Use contains. */
    public boolean inside(int x, int y) {
        return x >= 0 && x < width && y >= 0 && y < height;
    }

    public boolean contains(Point p) {
        return contains(p.x, p.y);
    }

    public Component getComponentAt(int x, int y) {
        return locate(x, y);
    }

    /** @deprecated Use getComponentAt. */
    public Component locate(int x, int y) {
        return contains(x, y) ? this : null;
    }

    public Component getComponentAt(Point p) {
        return getComponentAt(p.x, p.y);
    }

    /** @deprecated Use dispatchEvent. */
    public void deliverEvent(Event e) {
        postEvent(e);
    }

    public final void dispatchEvent(AWTEvent e) {
        dispatchEventImpl(e);
    }

    void dispatchEventImpl(AWTEvent e) {
        ComponentEvents.dispatch(this, e);
    }

    /** Whether an event of e's kind goes to processEvent: its listeners or mask ask for it. */
    boolean eventEnabled(AWTEvent e) {
        return ComponentEvents.enabled(this, e);
    }

    /** @deprecated Use dispatchEvent. */
    public boolean postEvent(Event e) {
        return ComponentEvents.postOld(this, e);
    }

    public synchronized void addComponentListener(ComponentListener l) {
        if (l == null)
            return;
        componentListener = AWTEventMulticaster.add(componentListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeComponentListener(ComponentListener l) {
        componentListener = AWTEventMulticaster.remove(componentListener, l);
    }

    public synchronized void addFocusListener(FocusListener l) {
        if (l == null)
            return;
        focusListener = AWTEventMulticaster.add(focusListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeFocusListener(FocusListener l) {
        focusListener = AWTEventMulticaster.remove(focusListener, l);
    }

    public synchronized void addKeyListener(KeyListener l) {
        if (l == null)
            return;
        keyListener = AWTEventMulticaster.add(keyListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeKeyListener(KeyListener l) {
        keyListener = AWTEventMulticaster.remove(keyListener, l);
    }

    public synchronized void addMouseListener(MouseListener l) {
        if (l == null)
            return;
        mouseListener = AWTEventMulticaster.add(mouseListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeMouseListener(MouseListener l) {
        mouseListener = AWTEventMulticaster.remove(mouseListener, l);
    }

    public synchronized void addMouseMotionListener(MouseMotionListener l) {
        if (l == null)
            return;
        mouseMotionListener = AWTEventMulticaster.add(mouseMotionListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeMouseMotionListener(MouseMotionListener l) {
        mouseMotionListener = AWTEventMulticaster.remove(mouseMotionListener, l);
    }

    protected final void enableEvents(long eventsToEnable) {
        eventMask |= eventsToEnable;
        newEventsOnly = true;
    }

    protected final void disableEvents(long eventsToDisable) {
        eventMask &= ~eventsToDisable;
    }

    protected void processEvent(AWTEvent e) {
        ComponentEvents.route(this, e);
    }

    protected void processComponentEvent(ComponentEvent e) {
        ComponentEvents.toComponentListener(componentListener, e);
    }

    protected void processFocusEvent(FocusEvent e) {
        ComponentEvents.toFocusListener(focusListener, e);
    }

    protected void processKeyEvent(KeyEvent e) {
        ComponentEvents.toKeyListener(keyListener, e);
    }

    protected void processMouseEvent(MouseEvent e) {
        ComponentEvents.toMouseListener(mouseListener, e);
    }

    protected void processMouseMotionEvent(MouseEvent e) {
        ComponentEvents.toMouseMotionListener(mouseMotionListener, e);
    }

    /** @deprecated Use processEvent. Hands the event to the method of its kind. */
    public boolean handleEvent(Event evt) {
        return ComponentEvents.handleOld(this, evt);
    }

    /** @deprecated Use processMouseEvent. */
    public boolean mouseDown(Event evt, int x, int y) {
        return false;
    }

    /** @deprecated Use processMouseMotionEvent. */
    public boolean mouseDrag(Event evt, int x, int y) {
        return false;
    }

    /** @deprecated Use processMouseEvent. */
    public boolean mouseUp(Event evt, int x, int y) {
        return false;
    }

    /** @deprecated Use processMouseMotionEvent. */
    public boolean mouseMove(Event evt, int x, int y) {
        return false;
    }

    /** @deprecated Use processMouseEvent. */
    public boolean mouseEnter(Event evt, int x, int y) {
        return false;
    }

    /** @deprecated Use processMouseEvent. */
    public boolean mouseExit(Event evt, int x, int y) {
        return false;
    }

    /** @deprecated Use processKeyEvent. */
    public boolean keyDown(Event evt, int key) {
        return false;
    }

    /** @deprecated Use processKeyEvent. */
    public boolean keyUp(Event evt, int key) {
        return false;
    }

    /** @deprecated Use an ActionListener. */
    public boolean action(Event evt, Object what) {
        return false;
    }

    /** Makes the peer: a lightweight one here; each native kind makes its own first. */
    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createComponent(this);
            invalidate();
            int npopups = popups != null ? popups.size() : 0;
            for (int i = 0; i < npopups; i++)
                ((PopupMenu) popups.elementAt(i)).addNotify();
        }
    }

    public void removeNotify() {
        synchronized (getTreeLock()) {
            int npopups = popups != null ? popups.size() : 0;
            for (int i = 0; i < npopups; i++)
                ((PopupMenu) popups.elementAt(i)).removeNotify();
            ComponentPeer p = peer;
            if (p != null) {
                peer = null;
                p.dispose();
            }
        }
    }

    /** @deprecated Use processFocusEvent. */
    public boolean gotFocus(Event evt, Object what) {
        return false;
    }

    /** @deprecated Use processFocusEvent. */
    public boolean lostFocus(Event evt, Object what) {
        return false;
    }

    public boolean isFocusTraversable() {
        ComponentPeer peer = this.peer;
        return peer != null && peer.isFocusTraversable();
    }

    public void requestFocus() {
        ComponentPeer peer = this.peer;
        if (peer == null)
            return;
        if (peer instanceof LightweightPeer) {
            Container host = getNativeContainer();
            if (host != null)
                host.requestFocus();
        } else {
            peer.requestFocus();
        }
    }

    public void transferFocus() {
        nextFocus();
    }

    /** @deprecated Use transferFocus. */
    public void nextFocus() {
        Container parent = this.parent;
        if (parent != null)
            parent.transferFocus(this);
    }

    public synchronized void add(PopupMenu popup) {
        if (popup.parent != null)
            popup.parent.remove(popup);
        if (popups == null)
            popups = new Vector();
        popups.addElement(popup);
        popup.parent = this;
        if (peer != null && popup.peer == null)
            popup.addNotify();
    }

    public synchronized void remove(MenuComponent popup) {
        if (popups == null)
            return;
        int index = popups.indexOf(popup);
        if (index < 0)
            return;
        PopupMenu pmenu = (PopupMenu) popup;
        if (pmenu.peer != null)
            pmenu.removeNotify();
        pmenu.parent = null;
        popups.removeElementAt(index);
        if (popups.size() == 0)
            popups = null;
    }

    /** The window this component is in, or itself when it is one. */
    Window getWindowAncestor() {
        Component c = this;
        while (c != null && !(c instanceof Window))
            c = c.parent;
        return (Window) c;
    }

    /** The nearest ancestor with a native window. */
    Container getNativeContainer() {
        Container p = parent;
        while (p != null && p.peer instanceof LightweightPeer)
            p = p.getParent();
        return p;
    }

    protected String paramString() {
        String thisName = getName();
        String str = (thisName != null ? thisName : "") + "," + x + "," + y + "," + width + "x"
            + height;
        if (!valid)
            str += ",invalid";
        if (!visible)
            str += ",hidden";
        if (!enabled)
            str += ",disabled";
        return str;
    }

    public String toString() {
        return getClass().getName() + "[" + paramString() + "]";
    }

    public void list() {
        list(System.out, 0);
    }

    public void list(PrintStream out) {
        list(out, 0);
    }

    public void list(PrintStream out, int indent) {
        for (int i = 0; i < indent; i++)
            out.print(" ");
        out.println(this);
    }

    public void list(PrintWriter out) {
        list(out, 0);
    }

    public void list(PrintWriter out, int indent) {
        for (int i = 0; i < indent; i++)
            out.print(" ");
        out.println(this);
    }
}
