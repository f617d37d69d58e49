package java.awt;

import java.awt.event.WindowEvent;
import java.awt.event.WindowListener;
import java.awt.peer.WindowPeer;
import java.util.Locale;
import java.util.Vector;

/**
 * A top-level window without a border or menu bar. It starts hidden; show makes its peer, lays
 * it out and shows it. A window that a program of low trust shows carries a warning line.
 */
public class Window extends Container {
    private static final long serialVersionUID = 4497834738069338734L;

    private static int nameCounter;

    String warningString;
    /** The windows that this one owns, disposed with it. */
    private Vector ownedWindows;
    /** The descendant that last gained the focus. */
    private transient Component focusOwner;
    transient WindowListener windowListener;
    private boolean opened;

    /** A window of no owner, for the frames. */
    Window() {
        visible = false;
        setWarningString();
        setLayout(new BorderLayout());
    }

    public Window(Frame parent) {
        if (parent == null)
            throw new IllegalArgumentException("null parent frame");
        this.parent = parent;
        parent.addOwnedWindow(this);
        visible = false;
        setWarningString();
        setLayout(new BorderLayout());
    }

    String constructComponentName() {
        synchronized (Window.class) {
            return "win" + nameCounter++;
        }
    }

    private void setWarningString() {
        warningString = null;
        SecurityManager sm = System.getSecurityManager();
        if (sm != null && !sm.checkTopLevelWindow(this))
            warningString = Toolkit.getProperty("awt.appletWarning", "Warning: Applet Window");
    }

    void addOwnedWindow(Window w) {
        synchronized (getTreeLock()) {
            if (ownedWindows == null)
                ownedWindows = new Vector();
            ownedWindows.addElement(w);
        }
    }

    void removeOwnedWindow(Window w) {
        synchronized (getTreeLock()) {
            if (ownedWindows != null)
                ownedWindows.removeElement(w);
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            Container parent = this.parent;
            if (parent != null && parent.getPeer() == null)
                parent.addNotify();
            if (peer == null)
                peer = getToolkit().createWindow(this);
            super.addNotify();
        }
    }

    /** Sizes the window to its preferred size and lays it out, making its peer first. */
    public void pack() {
        Container parent = this.parent;
        if (parent != null && parent.getPeer() == null)
            parent.addNotify();
        if (peer == null)
            addNotify();
        setSize(getPreferredSize());
        validate();
    }

    public void show() {
        Container parent = this.parent;
        if (parent != null && parent.getPeer() == null)
            parent.addNotify();
        if (peer == null)
            addNotify();
        validate();
        if (visible) {
            toFront();
        } else {
            super.show();
            if (!opened) {
                opened = true;
                postWindowEvent(WindowEvent.WINDOW_OPENED);
            }
        }
    }

    /** Hides the window and the windows it owns, and releases their native resources. */
    public void dispose() {
        synchronized (getTreeLock()) {
            if (ownedWindows != null) {
                Window owned[] = new Window[ownedWindows.size()];
                ownedWindows.copyInto(owned);
                for (int i = 0; i < owned.length; i++)
                    owned[i].dispose();
            }
            hide();
            removeNotify();
            if (parent instanceof Window)
                ((Window) parent).removeOwnedWindow(this);
        }
        postWindowEvent(WindowEvent.WINDOW_CLOSED);
    }

    private void postWindowEvent(int id) {
        if (windowListener != null || (eventMask & AWTEvent.WINDOW_EVENT_MASK) != 0)
            postSystemEvent(new WindowEvent(this, id));
    }

    public void toFront() {
        WindowPeer peer = (WindowPeer) this.peer;
        if (peer != null)
            peer.toFront();
    }

    public void toBack() {
        WindowPeer peer = (WindowPeer) this.peer;
        if (peer != null)
            peer.toBack();
    }

    public Toolkit getToolkit() {
        return Toolkit.getDefaultToolkit();
    }

    public final String getWarningString() {
        return warningString;
    }

    public Locale getLocale() {
        return locale != null ? locale : Locale.getDefault();
    }

    public synchronized void addWindowListener(WindowListener l) {
        if (l == null)
            return;
        windowListener = AWTEventMulticaster.add(windowListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeWindowListener(WindowListener l) {
        windowListener = AWTEventMulticaster.remove(windowListener, l);
    }

    boolean eventEnabled(AWTEvent e) {
        if (e.id >= WindowEvent.WINDOW_FIRST && e.id <= WindowEvent.WINDOW_LAST)
            return (eventMask & AWTEvent.WINDOW_EVENT_MASK) != 0 || windowListener != null;
        return super.eventEnabled(e);
    }

    protected void processEvent(AWTEvent e) {
        if (e instanceof WindowEvent)
            processWindowEvent((WindowEvent) e);
        else
            super.processEvent(e);
    }

    protected void processWindowEvent(WindowEvent e) {
        WindowListener listener = windowListener;
        if (listener == null)
            return;
        switch (e.getID()) {
        case WindowEvent.WINDOW_OPENED:
            listener.windowOpened(e);
            break;
        case WindowEvent.WINDOW_CLOSING:
            listener.windowClosing(e);
            break;
        case WindowEvent.WINDOW_CLOSED:
            listener.windowClosed(e);
            break;
        case WindowEvent.WINDOW_ICONIFIED:
            listener.windowIconified(e);
            break;
        case WindowEvent.WINDOW_DEICONIFIED:
            listener.windowDeiconified(e);
            break;
        case WindowEvent.WINDOW_ACTIVATED:
            listener.windowActivated(e);
            break;
        case WindowEvent.WINDOW_DEACTIVATED:
            listener.windowDeactivated(e);
            break;
        default:
            break;
        }
    }

    public Component getFocusOwner() {
        return focusOwner;
    }

    void setFocusOwner(Component c) {
        focusOwner = c;
    }

    /** A window is shown by itself: its owner need not be. */
    public boolean isShowing() {
        return visible && peer != null;
    }

    /** @deprecated Use dispatchEvent. A window has no parent to pass the event to. */
    public boolean postEvent(Event e) {
        if (handleEvent(e)) {
            e.consume();
            return true;
        }
        return false;
    }
}
