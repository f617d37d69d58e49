package com.corvel.awt;

import java.awt.AWTEvent;
import java.awt.Dialog;
import java.awt.Rectangle;
import java.awt.SystemColor;
import java.awt.peer.DialogPeer;
import sun.awt.ModalDialogPeer;

/**
 * The peer of a dialog. A modal one disables every other window while it shows; its run ends
 * with DIALOG_FINISHED, which wakes the Dialog.show that waits for it.
 */
public class DlgImpl extends WndImpl implements DialogPeer, ModalDialogPeer {
    private int finished;

    DlgImpl(XrwToolkit toolkit, Dialog target) {
        super(toolkit, target);
        // A dialog is a panel of controls: it takes their grey, as its window paints itself.
        takeSystemColours(SystemColor.control);
        Rectangle bounds = target.getBounds();
        create(target.getTitle(), target.isResizable(), target.isModal(), null, target.isVisible(),
                target.isEnabled(), bounds.x, bounds.y, bounds.width, bounds.height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), 0xC0C0C0), null,
                udata);
        created();
    }

    public native void setTitle(String title);

    public native void setResizable(boolean resizable);

    /**
     * A dialog runs modally as its component says when it is shown: a program may call setModal
     * after the peer was made, and Dialog.show then waits for the run's end.
     */
    public void setVisible(boolean visible) {
        if (visible) {
            setModal0(((Dialog) target).isModal());
        }
        super.setVisible(visible);
    }

    private native void setModal0(boolean modal);

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId == XrwEvtQ.DIALOG_FINISHED) {
            finish();
        }
    }

    public void dispose() {
        super.dispose();
        finish();
    }

    public synchronized int finishedCount() {
        return finished;
    }

    public synchronized void awaitFinish(int count) throws InterruptedException {
        while (finished == count) {
            wait();
        }
    }

    // An event thread that pumps for the dialog wakes on the event that follows.
    private void finish() {
        synchronized (this) {
            finished++;
            notifyAll();
        }
        toolkit.eventQueue().postEvent(new Finished(target));
    }

    private native void create(String title, boolean resizable, boolean modal, ContImpl owner,
            boolean visible, boolean enabled, int x, int y, int width, int height, int foreground,
            int background, String text, int keyBinding);

    /** The end of a modal run, as an event that its dialog ignores. */
    static final class Finished extends AWTEvent {
        Finished(Object dialog) {
            super(dialog, AWTEvent.RESERVED_ID_MAX + XrwEvtQ.DIALOG_FINISHED);
        }
    }
}
