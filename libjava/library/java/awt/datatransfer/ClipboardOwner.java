package java.awt.datatransfer;

/** Whoever put the contents of a clipboard there, told when others replace them. */
public interface ClipboardOwner {
    void lostOwnership(Clipboard clipboard, Transferable contents);
}
