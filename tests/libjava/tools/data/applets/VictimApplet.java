import java.applet.Applet;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URL;
import java.net.URLConnection;

/**
 * An applet of another site, which reads its own resource "victim.txt" once its server answers
 * "go" to "go", and posts what it read (or "none") to "report".
 */
public class VictimApplet extends Applet {
    static final int PATIENCE_LOOKS = 200;
    static final int LOOK_MS = 50;

    static String text(InputStream in) throws Exception {
        StringBuffer text = new StringBuffer();
        for (int c; (c = in.read()) >= 0;)
            text.append((char) c);
        in.close();
        return text.toString();
    }

    public void start() {
        new Thread() {
            public void run() {
                try {
                    for (int look = 0; look < PATIENCE_LOOKS; look++) {
                        if (text(new URL(getCodeBase(), "go").openStream()).equals("go"))
                            break;
                        Thread.sleep(LOOK_MS);
                    }
                    InputStream in = getClass().getClassLoader().getResourceAsStream("victim.txt");
                    report(in == null ? "none" : text(in));
                } catch (Exception e) {
                    report("failed " + e);
                }
            }
        }.start();
    }

    void report(String what) {
        try {
            URLConnection connection = new URL(getCodeBase(), "report").openConnection();
            connection.setDoOutput(true);
            OutputStream out = connection.getOutputStream();
            out.write(what.getBytes());
            out.close();
            text(connection.getInputStream());
        } catch (Exception e) {
            // The test sees the report missing.
        }
    }
}
