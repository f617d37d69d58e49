package java.awt;

import java.awt.peer.FramePeer;

/** A top-level window with a title, a border and, if set, a menu bar. */
public class Frame extends Window implements MenuContainer {
    private static final long serialVersionUID = 2673458971256075116L;

    /** @deprecated The cursor types, now in Cursor. */
    public static final int DEFAULT_CURSOR = Cursor.DEFAULT_CURSOR;
    public static final int CROSSHAIR_CURSOR = Cursor.CROSSHAIR_CURSOR;
    public static final int TEXT_CURSOR = Cursor.TEXT_CURSOR;
    public static final int WAIT_CURSOR = Cursor.WAIT_CURSOR;
    public static final int SW_RESIZE_CURSOR = Cursor.SW_RESIZE_CURSOR;
    public static final int SE_RESIZE_CURSOR = Cursor.SE_RESIZE_CURSOR;
    public static final int NW_RESIZE_CURSOR = Cursor.NW_RESIZE_CURSOR;
    public static final int NE_RESIZE_CURSOR = Cursor.NE_RESIZE_CURSOR;
    public static final int N_RESIZE_CURSOR = Cursor.N_RESIZE_CURSOR;
    public static final int S_RESIZE_CURSOR = Cursor.S_RESIZE_CURSOR;
    public static final int W_RESIZE_CURSOR = Cursor.W_RESIZE_CURSOR;
    public static final int E_RESIZE_CURSOR = Cursor.E_RESIZE_CURSOR;
    public static final int HAND_CURSOR = Cursor.HAND_CURSOR;
    public static final int MOVE_CURSOR = Cursor.MOVE_CURSOR;

    private static int nameCounter;

    String title = "Untitled";
    Image icon;
    MenuBar menuBar;
    boolean resizable = true;

    public Frame() {
        this("");
    }

    public Frame(String title) {
        this.title = title;
    }

    String constructComponentName() {
        synchronized (Frame.class) {
            return "frame" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createFrame(this);
            MenuBar menuBar = this.menuBar;
            if (menuBar != null) {
                menuBar.addNotify();
                ((FramePeer) peer).setMenuBar(menuBar);
            }
            super.addNotify();
        }
    }

    public String getTitle() {
        return title;
    }

    public synchronized void setTitle(String title) {
        this.title = title;
        FramePeer peer = (FramePeer) this.peer;
        if (peer != null)
            peer.setTitle(title);
    }

    public Image getIconImage() {
        return icon;
    }

    public synchronized void setIconImage(Image image) {
        icon = image;
        FramePeer peer = (FramePeer) this.peer;
        if (peer != null)
            peer.setIconImage(image);
    }

    public MenuBar getMenuBar() {
        return menuBar;
    }

    public void setMenuBar(MenuBar mb) {
        synchronized (getTreeLock()) {
            if (menuBar == mb)
                return;
            if (mb != null && mb.parent != null)
                mb.parent.remove(mb);
            if (menuBar != null)
                remove(menuBar);
            menuBar = mb;
            if (mb != null) {
                mb.parent = this;
                FramePeer peer = (FramePeer) this.peer;
                if (peer != null) {
                    mb.addNotify();
                    peer.setMenuBar(mb);
                }
            }
            invalidate();
        }
    }

    public boolean isResizable() {
        return resizable;
    }

    public synchronized void setResizable(boolean resizable) {
        this.resizable = resizable;
        FramePeer peer = (FramePeer) this.peer;
        if (peer != null)
            peer.setResizable(resizable);
    }

    public synchronized void remove(MenuComponent m) {
        if (m == menuBar) {
            FramePeer peer = (FramePeer) this.peer;
            if (peer != null) {
                menuBar.removeNotify();
                peer.setMenuBar(null);
            }
            menuBar.parent = null;
            menuBar = null;
            invalidate();
        } else {
            super.remove(m);
        }
    }

    public void removeNotify() {
        synchronized (getTreeLock()) {
            if (menuBar != null && menuBar.peer != null)
                menuBar.removeNotify();
            super.removeNotify();
        }
    }

    /** @deprecated Use Component.setCursor. */
    public synchronized void setCursor(int cursorType) {
        setCursor(Cursor.getPredefinedCursor(cursorType));
    }

    /** @deprecated Use Component.getCursor. */
    public int getCursorType() {
        return getCursor().getType();
    }

    protected String paramString() {
        String str = super.paramString();
        if (resizable)
            str += ",resizable";
        if (title != null)
            str += ",title=" + title;
        return str;
    }
}
