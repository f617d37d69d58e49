package java.awt;

/** A graphics that draws one page of a print job. */
public interface PrintGraphics {
    PrintJob getPrintJob();
}
