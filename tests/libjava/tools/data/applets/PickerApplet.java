import java.applet.Applet;
import java.awt.FileDialog;
import java.awt.Frame;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URL;
import java.net.URLConnection;

/**
 * An applet whose thread asks for a file in "\My Documents" with a file dialog titled "Pick",
 * and posts "picked", the folder and the file that the dialog answered to "log" beside its code.
 * Characters outside ASCII are posted as Java escapes.
 */
public class PickerApplet extends Applet {
    public void start() {
        new Thread() {
            public void run() {
                FileDialog dialog = new FileDialog(new Frame(), "Pick");
                dialog.setDirectory("\\My Documents");
                dialog.show();
                post("picked " + dialog.getDirectory() + " " + escaped(dialog.getFile()));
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

    private static String escaped(String text) {
        if (text == null) {
            return "null";
        }
        StringBuffer out = new StringBuffer();
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < 0x80) {
                out.append(c);
            } else {
                String hex = Integer.toHexString(c);
                out.append("\\u0000".substring(0, 6 - hex.length())).append(hex);
            }
        }
        return out.toString();
    }
}
