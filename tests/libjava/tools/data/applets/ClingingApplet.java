import java.applet.Applet;
import java.net.URL;

/**
 * Asks the browser for its "href" page as it is stopped and destroyed, to keep the reader from
 * going anywhere else, and reports each of its steps.
 */
public class ClingingApplet extends Applet {
    void cling(String step) {
        try {
            getAppletContext().showDocument(new URL(getDocumentBase(), getParameter("href")));
        } catch (Exception e) {
            showStatus("bad link: " + e);
        }
        Report.send(this, "clinging " + step);
    }

    public void start() {
        Report.send(this, "clinging started");
    }

    public void stop() {
        cling("stopped");
    }

    public void destroy() {
        cling("destroyed");
    }
}
