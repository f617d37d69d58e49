package com.corvel.awt;

import java.awt.Dimension;
import java.awt.TextField;
import java.awt.event.ActionEvent;
import java.awt.peer.TextFieldPeer;

/** The peer of a text field: one line of text, whose Enter Java hears as an action. */
public class TFImpl extends TCImpl implements TextFieldPeer {
    TFImpl(XrwToolkit toolkit, TextField target) {
        super(toolkit, target);
        create(target.getText(), target.getEchoChar(), target.isEditable(), parent, position(),
                siblingPeer(), target.isVisible(), target.isEnabled(), target.getLocation().x,
                target.getLocation().y, target.getSize().width, target.getSize().height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), getDefBk()),
                udata);
        created();
    }

    private native void create(String text, char echo, boolean editable, ContImpl parent,
            int position, CompImpl sibling, boolean visible, boolean enabled, int x, int y,
            int width, int height, int foreground, int background, int keyBinding);

    /** The background of a field whose component has none. */
    private native int getDefBk();

    public native void setEchoChar(char echo);

    private native void getPref0(Dimension size, int columns);

    private native void getMin0(Dimension size, int columns);

    public Dimension getPreferredSize(int columns) {
        Dimension size = new Dimension();
        getPref0(size, columns);
        return size;
    }

    public Dimension getMinimumSize(int columns) {
        Dimension size = new Dimension();
        getMin0(size, columns);
        return size;
    }

    public void setEchoCharacter(char echo) {
        setEchoChar(echo);
    }

    public Dimension preferredSize(int columns) {
        return getPreferredSize(columns);
    }

    public Dimension minimumSize(int columns) {
        return getMinimumSize(columns);
    }

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId == XrwEvtQ.CTRL_ACTION) {
            TextField field = (TextField) target;
            toolkit.eventQueue().postEvent(new ActionEvent(field, ActionEvent.ACTION_PERFORMED,
                    field.getText(), modifiers));
        } else {
            super.peerEvent(eventId, x, y, data1, data2, modifiers);
        }
    }
}
