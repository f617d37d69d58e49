package java.awt;

import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.peer.ButtonPeer;

/** A push button with a label; pressing it sends an action event. */
public class Button extends Component {
    private static final long serialVersionUID = -8774683716313001058L;

    private static int nameCounter;

    String label;
    String actionCommand;
    transient ActionListener actionListener;

    public Button() {
        this("");
    }

    public Button(String label) {
        this.label = label;
    }

    String constructComponentName() {
        synchronized (Button.class) {
            return "button" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createButton(this);
            super.addNotify();
        }
    }

    public String getLabel() {
        return label;
    }

    public synchronized void setLabel(String label) {
        this.label = label;
        ButtonPeer peer = (ButtonPeer) this.peer;
        if (peer != null)
            peer.setLabel(label);
        invalidate();
    }

    public void setActionCommand(String command) {
        actionCommand = command;
    }

    /** The command of its action events; the label unless one was set. */
    public String getActionCommand() {
        return actionCommand == null ? label : actionCommand;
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
        return super.paramString() + ",label=" + label;
    }
}
