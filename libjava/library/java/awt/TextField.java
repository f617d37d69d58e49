package java.awt;

import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.peer.TextFieldPeer;

/** One line of editable text; Enter sends an action event. An echo character hides the text. */
public class TextField extends TextComponent {
    private static final long serialVersionUID = -2966288784432217853L;

    private static int nameCounter;

    int columns;
    char echoChar;
    transient ActionListener actionListener;

    public TextField() {
        this("", 0);
    }

    public TextField(String text) {
        this(text, text != null ? text.length() : 0);
    }

    public TextField(int columns) {
        this("", columns);
    }

    public TextField(String text, int columns) {
        super(text);
        this.columns = Math.max(columns, 0);
    }

    String constructComponentName() {
        synchronized (TextField.class) {
            return "textfield" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createTextField(this);
            super.addNotify();
        }
    }

    public char getEchoChar() {
        return echoChar;
    }

    public void setEchoChar(char c) {
        setEchoCharacter(c);
    }

    /** @deprecated Use setEchoChar. */
    public synchronized void setEchoCharacter(char c) {
        echoChar = c;
        TextFieldPeer peer = (TextFieldPeer) this.peer;
        if (peer != null)
            peer.setEchoChar(c);
    }

    public boolean echoCharIsSet() {
        return echoChar != 0;
    }

    public int getColumns() {
        return columns;
    }

    public synchronized void setColumns(int columns) {
        if (columns < 0)
            throw new IllegalArgumentException("columns less than zero.");
        if (columns != this.columns) {
            this.columns = columns;
            invalidate();
        }
    }

    public Dimension getPreferredSize(int columns) {
        return preferredSize(columns);
    }

    /** @deprecated Use getPreferredSize. */
    public Dimension preferredSize(int columns) {
        synchronized (getTreeLock()) {
            TextFieldPeer peer = (TextFieldPeer) this.peer;
            return peer != null ? peer.getPreferredSize(columns) : super.preferredSize();
        }
    }

    /** @deprecated Use getPreferredSize. */
    public Dimension preferredSize() {
        synchronized (getTreeLock()) {
            return columns > 0 ? preferredSize(columns) : super.preferredSize();
        }
    }

    public Dimension getMinimumSize(int columns) {
        return minimumSize(columns);
    }

    /** @deprecated Use getMinimumSize. */
    public Dimension minimumSize(int columns) {
        synchronized (getTreeLock()) {
            TextFieldPeer peer = (TextFieldPeer) this.peer;
            return peer != null ? peer.getMinimumSize(columns) : super.minimumSize();
        }
    }

    /** @deprecated Use getMinimumSize. */
    public Dimension minimumSize() {
        synchronized (getTreeLock()) {
            return columns > 0 ? minimumSize(columns) : super.minimumSize();
        }
    }

    public synchronized void addActionListener(ActionListener l) {
        if (l == null)
            return;
        actionListener = AWTEventMulticaster.add(actionListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeActionListener(ActionListener l) {
        actionListener = AWTEventMulticaster.remove(actionListener, l);
    }

    boolean eventEnabled(AWTEvent e) {
        if (e.id == ActionEvent.ACTION_PERFORMED)
            return (eventMask & AWTEvent.ACTION_EVENT_MASK) != 0 || actionListener != null;
        return super.eventEnabled(e);
    }

    protected void processEvent(AWTEvent e) {
        if (e instanceof ActionEvent)
            processActionEvent((ActionEvent) e);
        else
            super.processEvent(e);
    }

    protected void processActionEvent(ActionEvent e) {
        ActionListener listener = actionListener;
        if (listener != null)
            listener.actionPerformed(e);
    }

    protected String paramString() {
        String str = super.paramString();
        if (echoChar != 0)
            str += ",echo=" + echoChar;
        return str;
    }
}
