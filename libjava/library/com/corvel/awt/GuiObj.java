package com.corvel.awt;

/**
 * A Java object with a native peer, to which the event queue hands the events of its controls,
 * menus and dialogs.
 */
public interface GuiObj {
    /** A control, menu or dialog event: its code, and the fields that the native side filled. */
    void peerEvent(int id, int x, int y, int data1, int data2, int modifiers);
}
