package com.corvel.awt;

import java.awt.Panel;
import java.awt.peer.PanelPeer;

/** The peer of a panel: a self-drawn child window that holds its children's windows. */
public class PnlImpl extends ContImpl implements PanelPeer {
    PnlImpl(XrwToolkit toolkit, Panel target) {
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
