package java.awt;

/** A print job: a graphics for each page, ended by end. */
public abstract class PrintJob {
    public abstract Graphics getGraphics();
    public abstract Dimension getPageDimension();
    public abstract int getPageResolution();
    public abstract boolean lastPageFirst();
    public abstract void end();

    public void finalize() {
        end();
    }
}
