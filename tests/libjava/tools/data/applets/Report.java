import java.applet.Applet;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URL;
import java.net.URLConnection;

/** Tells the page's server what an applet saw: one line, by POST to "report" beside its code. */
class Report {
    static void send(Applet applet, String line) {
        try {
            URLConnection connection = new URL(applet.getCodeBase(), "report").openConnection();
            connection.setDoOutput(true);
            OutputStream out = connection.getOutputStream();
            out.write(line.getBytes());
            out.close();
            InputStream in = connection.getInputStream();
            while (in.read() >= 0) {
            }
            in.close();
        } catch (Exception e) {
            System.out.println("report failed: " + e);
        }
    }
}
