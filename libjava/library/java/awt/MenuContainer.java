package java.awt;

/** What holds menus: a frame, a menu bar or a menu. */
public interface MenuContainer {
    Font getFont();
    /** @deprecated Use dispatchEvent. */
    boolean postEvent(Event evt);
    void remove(MenuComponent comp);
}
