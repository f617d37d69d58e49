package java.awt;

import java.awt.peer.DialogPeer;
import sun.awt.ModalDialogPeer;

/**
 * A top-level window with a title that a frame owns. A modal dialog takes the input of every
 * other window while it is shown.
 */
public class Dialog extends Window {
    private static final long serialVersionUID = 5920926903803293709L;

    private static int nameCounter;

    boolean resizable = true;
    boolean modal;
    String title;

    public Dialog(Frame parent) {
        this(parent, "", false);
    }

    public Dialog(Frame parent, boolean modal) {
        this(parent, "", modal);
    }

    public Dialog(Frame parent, String title) {
        this(parent, title, false);
    }

    public Dialog(Frame parent, String title, boolean modal) {
        super(parent);
        this.title = title;
        this.modal = modal;
    }

    String constructComponentName() {
        synchronized (Dialog.class) {
            return "dialog" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            Container parent = this.parent;
            if (parent != null && parent.getPeer() == null)
                parent.addNotify();
            if (peer == null)
                peer = getToolkit().createDialog(this);
            super.addNotify();
        }
    }

    /**
     * Shows the dialog. A modal dialog's show returns when the dialog ends; called on the event
     * thread, it delivers the events that come meanwhile.
     */
    public void show() {
        if (peer == null)
            addNotify();
        boolean starts = modal && !visible && peer instanceof ModalDialogPeer;
        ModalDialogPeer waiter = starts ? (ModalDialogPeer) peer : null;
        int count = starts ? waiter.finishedCount() : 0;
        super.show();
        if (!starts)
            return;
        if (Thread.currentThread() instanceof EventDispatchThread) {
            EventQueue queue = Toolkit.getEventQueue();
            while (waiter.finishedCount() == count) {
                try {
                    EventDispatchThread.dispatch(queue.getNextEvent());
                } catch (InterruptedException e) {
                    return;
                }
            }
        } else {
            try {
                waiter.awaitFinish(count);
            } catch (InterruptedException e) {
                // The caller was interrupted: it goes on while the dialog stays.
            }
        }
    }

    public boolean isModal() {
        return modal;
    }

    public void setModal(boolean b) {
        modal = b;
    }

    public String getTitle() {
        return title;
    }

    public synchronized void setTitle(String title) {
        this.title = title;
        DialogPeer peer = (DialogPeer) this.peer;
        if (peer != null)
            peer.setTitle(title);
    }

    public boolean isResizable() {
        return resizable;
    }

    public synchronized void setResizable(boolean resizable) {
        this.resizable = resizable;
        DialogPeer peer = (DialogPeer) this.peer;
        if (peer != null)
            peer.setResizable(resizable);
    }

    protected String paramString() {
        String str = super.paramString() + (modal ? ",modal" : ",modeless");
        if (title != null)
            str += ",title=" + title;
        return str;
    }
}
