package java.awt.datatransfer;

/** The data was asked for in a flavor that it does not have. */
public class UnsupportedFlavorException extends Exception {
    public UnsupportedFlavorException(DataFlavor flavor) {
        super(flavor.getHumanPresentableName());
    }
}
