package java.awt.datatransfer;

import java.io.ByteArrayInputStream;
import java.io.IOException;

/** A string to put on a clipboard, as a String or as plain text. */
public class StringSelection implements Transferable, ClipboardOwner {
    private static final DataFlavor[] flavors = {
        DataFlavor.stringFlavor,
        DataFlavor.plainTextFlavor,
    };

    private String data;

    public StringSelection(String data) {
        this.data = data;
    }

    public synchronized DataFlavor[] getTransferDataFlavors() {
        DataFlavor[] copy = new DataFlavor[flavors.length];
        System.arraycopy(flavors, 0, copy, 0, flavors.length);
        return copy;
    }

    public boolean isDataFlavorSupported(DataFlavor flavor) {
        for (int i = 0; i < flavors.length; i++) {
            if (flavor.equals(flavors[i]))
                return true;
        }
        return false;
    }

    public synchronized Object getTransferData(DataFlavor flavor)
        throws UnsupportedFlavorException, IOException {
        if (flavor.equals(flavors[0]))
            return data;
        if (flavor.equals(flavors[1]))
            return new ByteArrayInputStream(unicodeBytes(data));
        throw new UnsupportedFlavorException(flavor);
    }

    /** The text in the "unicode" charset: a byte-order mark, then big-endian UTF-16. */
    private static byte[] unicodeBytes(String text) {
        byte[] bytes = new byte[2 + 2 * text.length()];
        bytes[0] = (byte) 0xFE;
        bytes[1] = (byte) 0xFF;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            bytes[2 + 2 * i] = (byte) (c >> 8);
            bytes[3 + 2 * i] = (byte) c;
        }
        return bytes;
    }

    public void lostOwnership(Clipboard clipboard, Transferable contents) {
    }
}
