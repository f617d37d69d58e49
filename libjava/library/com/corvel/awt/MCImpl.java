package com.corvel.awt;

import java.awt.MenuComponent;
import java.awt.peer.MenuComponentPeer;

/**
 * What every menu peer is: a native menu node named by `id`, which the natives read. Every native
 * does nothing while `id` is 0, before creation and after disposal.
 */
abstract class MCImpl implements MenuComponentPeer, GuiObj {
    XrwToolkit toolkit;
    MenuComponent target;
    int id;

    MCImpl(XrwToolkit toolkit, MenuComponent target) {
        this.toolkit = toolkit;
        this.target = target;
    }

    /** Starts delivering the native events of the node made by a create native. */
    final void created() {
        if (id != 0) {
            toolkit.eventQueue().register(id, this);
        }
    }

    /** Stops delivering events before the node goes. */
    final void forget() {
        if (id != 0) {
            toolkit.eventQueue().unregister(id);
        }
    }

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
    }
}
