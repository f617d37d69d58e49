import java.awt.Dialog;
import java.awt.Frame;
import java.awt.Insets;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;

/**
 * A frame and two modal dialogs. The main thread shows the first, which became modal after its
 * peer was made, and waits in show until its close box hides it; closing the frame then shows the
 * second from the event thread, whose show delivers events until that one's close box disposes
 * of it.
 */
public class ModalDialogs {
    public static void main(String[] args) {
        final Frame frame = new Frame("Owner");
        frame.setBounds(0, 0, 240, 200);
        frame.show();
        Insets insets = frame.getInsets();
        System.out.println("insets " + insets.left + " " + insets.top + " " + insets.right + " "
                + insets.bottom);
        // Made modal only once its peer exists, as a program that packs first does.
        final Dialog first = new Dialog(frame, "First", false);
        first.setBounds(20, 40, 200, 100);
        first.addNotify();
        first.setModal(true);
        first.addWindowListener(new WindowAdapter() {
            public void windowClosing(WindowEvent e) {
                System.out.println("closing first");
                first.setVisible(false);
            }
        });
        final Dialog second = new Dialog(frame, "Second", true);
        second.setBounds(30, 60, 180, 80);
        second.addWindowListener(new WindowAdapter() {
            public void windowClosing(WindowEvent e) {
                System.out.println("closing second");
                second.dispose();
            }
        });
        frame.addWindowListener(new WindowAdapter() {
            public void windowClosing(WindowEvent e) {
                System.out.println("showing second");
                second.show();
                System.out.println("second returned");
                frame.dispose();
            }
        });
        System.out.println("showing first");
        first.show();
        System.out.println("first returned");
    }
}
