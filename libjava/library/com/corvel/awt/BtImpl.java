package com.corvel.awt;

import java.awt.Button;
import java.awt.event.ActionEvent;
import java.awt.peer.ButtonPeer;

/** The peer of a button: the platform's push button, whose click Java hears as an action. */
public class BtImpl extends CompImpl implements ButtonPeer {
    BtImpl(XrwToolkit toolkit, Button target) {
        super(toolkit, target);
        create(target.getLabel(), parent, position(), siblingPeer(), target.isVisible(),
                target.isEnabled(), target.getLocation().x, target.getLocation().y,
                target.getSize().width, target.getSize().height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), getDefBk()),
                udata);
        created();
    }

    private native void create(String label, ContImpl parent, int position, CompImpl sibling,
            boolean visible, boolean enabled, int x, int y, int width, int height,
            int foreground, int background, int keyBinding);

    /** The background of a button whose component has none. */
    private native int getDefBk();

    public native void setLabel(String label);

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId == XrwEvtQ.CTRL_ACTION) {
            Button button = (Button) target;
            toolkit.eventQueue().postEvent(new ActionEvent(button, ActionEvent.ACTION_PERFORMED,
                    button.getActionCommand(), modifiers));
        }
    }
}
