// Asks the AWT for the screen's size, and goes on without it where the AWT cannot be had.
public class ScreenSize {
    public static void main(String[] args) {
        try {
            java.awt.Dimension size = java.awt.Toolkit.getDefaultToolkit().getScreenSize();
            System.out.println("screen " + size.width + " x " + size.height);
        } catch (UnsatisfiedLinkError e) {
            System.out.println("no AWT: " + e.getClass().getName());
        }
        System.out.println("done");
    }
}
