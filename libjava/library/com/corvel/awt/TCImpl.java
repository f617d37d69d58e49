package com.corvel.awt;

import java.awt.TextComponent;
import java.awt.event.TextEvent;
import java.awt.peer.TextComponentPeer;

/**
 * What the peers of text fields and text areas share: the platform's edit control, whose text
 * and positions Java sees with a single line feed between lines. Every change of the text, the
 * program's too, reaches the component's text listeners.
 */
public abstract class TCImpl extends CompImpl implements TextComponentPeer {
    TCImpl(XrwToolkit toolkit, TextComponent target) {
        super(toolkit, target);
    }

    public native void setEditable(boolean editable);

    public native void setText(String text);

    public native String getText();

    public native int getSelectionStart();

    public native int getSelectionEnd();

    public native void select(int start, int end);

    public native void setCaretPosition(int position);

    public native int getCaretPosition();

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId == XrwEvtQ.CTRL_TXT_CHANGED) {
            toolkit.eventQueue().postEvent(
                    new TextEvent(target, TextEvent.TEXT_VALUE_CHANGED));
        }
    }
}
