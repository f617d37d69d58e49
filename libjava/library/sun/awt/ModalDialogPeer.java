package sun.awt;

/**
 * The peer of a dialog whose modal runs end apart from its showing: Dialog.show of a modal dialog
 * waits for the end of the run that it started.
 */
public interface ModalDialogPeer {
    /** How many modal runs of the dialog have ended, disposal included. */
    int finishedCount();

    /** Waits until more runs than `count` have ended. */
    void awaitFinish(int count) throws InterruptedException;
}
