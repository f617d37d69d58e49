import java.applet.Applet;
import java.applet.AppletContext;
import java.awt.Button;
import java.awt.Event;
import java.util.Enumeration;

/**
 * A "More" button for the chart applet of the same page that "chart" names: each press raises
 * the chart's first bar, and tells the page how many applets it found there.
 */
public class ChartControlApplet extends Applet {
    public void init() {
        add(new Button("More"));
    }

    public boolean action(Event e, Object arg) {
        if (!"More".equals(arg))
            return false;
        AppletContext context = getAppletContext();
        int applets = 0;
        for (Enumeration all = context.getApplets(); all.hasMoreElements(); all.nextElement())
            applets++;
        Applet chart = context.getApplet(getParameter("chart"));
        if (chart instanceof ChartApplet) {
            ((ChartApplet) chart).grow(0);
            Report.send(this, "control raised " + getParameter("chart") + " among " + applets);
        } else {
            Report.send(this, "control found " + chart + " among " + applets);
        }
        return true;
    }
}
