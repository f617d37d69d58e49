package java.awt;

import java.awt.event.TextEvent;
import java.awt.event.TextListener;
import java.awt.peer.TextComponentPeer;

/**
 * The text, selection and caret shared by text fields and areas. While there is a peer the
 * native control holds them; without one this object does, and removeNotify takes them back.
 */
public class TextComponent extends Component {
    private static final long serialVersionUID = -2214773872412987419L;

    String text;
    boolean editable = true;
    int selectionStart;
    int selectionEnd;
    transient TextListener textListener;

    TextComponent(String text) {
        this.text = text != null ? text : "";
    }

    public void removeNotify() {
        synchronized (getTreeLock()) {
            TextComponentPeer peer = (TextComponentPeer) this.peer;
            if (peer != null) {
                text = peer.getText();
                selectionStart = peer.getSelectionStart();
                selectionEnd = peer.getSelectionEnd();
            }
            super.removeNotify();
        }
    }

    public synchronized void setText(String t) {
        text = t != null ? t : "";
        TextComponentPeer peer = (TextComponentPeer) this.peer;
        if (peer != null)
            peer.setText(text);
        selectionStart = Math.min(selectionStart, text.length());
        selectionEnd = Math.min(selectionEnd, text.length());
    }

    public synchronized String getText() {
        TextComponentPeer peer = (TextComponentPeer) this.peer;
        if (peer != null)
            text = peer.getText();
        return text;
    }

    public synchronized String getSelectedText() {
        return getText().substring(getSelectionStart(), getSelectionEnd());
    }

    public boolean isEditable() {
        return editable;
    }

    public synchronized void setEditable(boolean b) {
        editable = b;
        TextComponentPeer peer = (TextComponentPeer) this.peer;
        if (peer != null)
            peer.setEditable(b);
    }

    public synchronized int getSelectionStart() {
        TextComponentPeer peer = (TextComponentPeer) this.peer;
        if (peer != null)
            selectionStart = peer.getSelectionStart();
        return selectionStart;
    }

    public synchronized void setSelectionStart(int selectionStart) {
        select(selectionStart, getSelectionEnd());
    }

    public synchronized int getSelectionEnd() {
        TextComponentPeer peer = (TextComponentPeer) this.peer;
        if (peer != null)
            selectionEnd = peer.getSelectionEnd();
        return selectionEnd;
    }

    public synchronized void setSelectionEnd(int selectionEnd) {
        select(getSelectionStart(), selectionEnd);
    }

    /** Selects from start to end, both brought within the text and end not before start. */
    public synchronized void select(int selectionStart, int selectionEnd) {
        String text = getText();
        if (selectionStart < 0)
            selectionStart = 0;
        if (selectionStart > text.length())
            selectionStart = text.length();
        if (selectionEnd > text.length())
            selectionEnd = text.length();
        if (selectionEnd < selectionStart)
            selectionEnd = selectionStart;
        this.selectionStart = selectionStart;
        this.selectionEnd = selectionEnd;
        TextComponentPeer peer = (TextComponentPeer) this.peer;
        if (peer != null)
            peer.select(selectionStart, selectionEnd);
    }

    public synchronized void selectAll() {
        select(0, getText().length());
    }

    public synchronized void setCaretPosition(int position) {
        if (position < 0)
            throw new IllegalArgumentException("position less than zero.");
        TextComponentPeer peer = (TextComponentPeer) this.peer;
        if (peer != null)
            peer.setCaretPosition(position);
        else
            select(position, position);
    }

    public synchronized int getCaretPosition() {
        TextComponentPeer peer = (TextComponentPeer) this.peer;
        return peer != null ? peer.getCaretPosition() : selectionStart;
    }

    public synchronized void addTextListener(TextListener l) {
        if (l == null)
            return;
        textListener = AWTEventMulticaster.add(textListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeTextListener(TextListener l) {
        textListener = AWTEventMulticaster.remove(textListener, l);
    }

    boolean eventEnabled(AWTEvent e) {
        if (e.id == TextEvent.TEXT_VALUE_CHANGED)
            return (eventMask & AWTEvent.TEXT_EVENT_MASK) != 0 || textListener != null;
        return super.eventEnabled(e);
    }

    protected void processEvent(AWTEvent e) {
        if (e instanceof TextEvent)
            processTextEvent((TextEvent) e);
        else
            super.processEvent(e);
    }

    protected void processTextEvent(TextEvent e) {
        TextListener listener = textListener;
        if (listener != null && e.getID() == TextEvent.TEXT_VALUE_CHANGED)
            listener.textValueChanged(e);
    }

    protected String paramString() {
        String str = super.paramString() + ",text=" + getText();
        if (editable)
            str += ",editable";
        return str + ",selection=" + getSelectionStart() + "-" + getSelectionEnd();
    }
}
