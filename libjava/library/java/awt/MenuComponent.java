package java.awt;

import java.awt.peer.MenuComponentPeer;

/** What menu bars, menus and their items share: a parent, a font, a name and a peer. */
public abstract class MenuComponent implements java.io.Serializable {
    private static final long serialVersionUID = -4536902356223894379L;

    transient MenuComponentPeer peer;
    transient MenuContainer parent;
    Font font;
    private String name;
    private boolean nameExplicitlySet;
    /** True once listeners or enableEvents asked for the listener model. */
    boolean newEventsOnly;

    public MenuComponent() {
    }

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

    public MenuContainer getParent() {
        return parent;
    }

    /** @deprecated Programs should not reach the peer. */
    public MenuComponentPeer getPeer() {
        return peer;
    }

    public Font getFont() {
        Font font = this.font;
        if (font != null)
            return font;
        MenuContainer parent = this.parent;
        return parent != null ? parent.getFont() : null;
    }

    public void setFont(Font f) {
        font = f;
    }

    public void removeNotify() {
        synchronized (getTreeLock()) {
            MenuComponentPeer p = peer;
            if (p != null) {
                peer = null;
                p.dispose();
            }
        }
    }

    /** @deprecated Use dispatchEvent. Passes the event to the parent. */
    public boolean postEvent(Event evt) {
        MenuContainer parent = this.parent;
        if (parent != null)
            parent.postEvent(evt);
        return false;
    }

    public final void dispatchEvent(AWTEvent e) {
        dispatchEventImpl(e);
    }

    void dispatchEventImpl(AWTEvent e) {
        if (newEventsOnly) {
            if (eventEnabled(e))
                processEvent(e);
            return;
        }
        Event olde = e.convertToOld();
        if (olde != null)
            postEvent(olde);
    }

    boolean eventEnabled(AWTEvent e) {
        return false;
    }

    protected void processEvent(AWTEvent e) {
    }

    protected String paramString() {
        String thisName = getName();
        return thisName != null ? thisName : "";
    }

    public String toString() {
        return getClass().getName() + "[" + paramString() + "]";
    }

    protected final Object getTreeLock() {
        return Component.LOCK_FOR_MENUS;
    }
}
