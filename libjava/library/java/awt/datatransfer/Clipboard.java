package java.awt.datatransfer;

/** Holds one piece of data for cut and paste, and knows whose it is. */
public class Clipboard {
    String name;
    protected ClipboardOwner owner;
    protected Transferable contents;

    public Clipboard(String name) {
        this.name = name;
    }

    public String getName() {
        return name;
    }

    /** Replaces the contents; the previous owner, when another, learns that it lost them. */
    public synchronized void setContents(Transferable contents, ClipboardOwner owner) {
        ClipboardOwner oldOwner = this.owner;
        Transferable oldContents = this.contents;
        this.owner = owner;
        this.contents = contents;
        if (oldOwner != null && oldOwner != owner)
            oldOwner.lostOwnership(this, oldContents);
    }

    public synchronized Transferable getContents(Object requestor) {
        return contents;
    }
}
