import java.applet.Applet;
import java.awt.Button;
import java.awt.Dialog;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URL;
import java.net.URLConnection;

/**
 * An applet whose timer thread opens a modal dialog with a "Close" button a moment after the
 * applet starts, waits in show until the dialog ends, and then posts "closed" to "log" beside
 * the applet's code.
 */
public class DialogApplet extends Applet {
    private static final int DELAY_MS = 20;

    public void start() {
        new Thread() {
            public void run() {
                try {
                    Thread.sleep(DELAY_MS);
                } catch (InterruptedException e) {
                    return;
                }
                final Dialog dialog = new Dialog(new Frame(), "Wait", true);
                dialog.setLayout(new FlowLayout());
                Button close = new Button("Close");
                close.addActionListener(new ActionListener() {
                    public void actionPerformed(ActionEvent e) {
                        dialog.dispose();
                    }
                });
                dialog.add(close);
                dialog.setBounds(20, 60, 160, 80);
                dialog.show();
                post("closed");
            }
        }.start();
    }

    private void post(String text) {
        try {
            URLConnection connection = new URL(getCodeBase(), "log").openConnection();
            connection.setDoOutput(true);
            OutputStream out = connection.getOutputStream();
            out.write(text.getBytes("ISO8859_1"));
            out.close();
            InputStream in = connection.getInputStream();
            while (in.read() >= 0) {
            }
            in.close();
        } catch (Exception e) {
            showStatus("ERR: " + e);
        }
    }
}
