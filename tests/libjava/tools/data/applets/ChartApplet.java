import java.applet.Applet;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.util.StringTokenizer;

/**
 * A bar chart from its parameters: "title", "max", and "values" and "colors" (hexadecimal), both
 * split by commas. The bars stand on a line 12 pixels above the bottom, as high as their value
 * makes them of the plot's height, "max" being the top of the plot, which starts 20 pixels down.
 * Other applets of its page may raise its bars.
 */
public class ChartApplet extends Applet {
    static final int TOP = 20;
    static final int BOTTOM = 12;
    static final int GAP = 4;
    int[] values;
    Color[] colors;
    int max;
    String title;

    public void init() {
        title = getParameter("title");
        max = Integer.parseInt(getParameter("max"));
        StringTokenizer v = new StringTokenizer(getParameter("values"), ",");
        StringTokenizer c = new StringTokenizer(getParameter("colors"), ",");
        values = new int[v.countTokens()];
        colors = new Color[values.length];
        for (int i = 0; i < values.length; i++) {
            values[i] = Integer.parseInt(v.nextToken().trim());
            colors[i] = c.hasMoreTokens() ? new Color(Integer.parseInt(c.nextToken().trim(), 16))
                                          : Color.gray;
        }
        setBackground(Color.white);
    }

    /** Raises the bar by one, up to the top; other applets of the page call it. */
    public synchronized void grow(int bar) {
        if (bar >= 0 && bar < values.length && values[bar] < max)
            values[bar]++;
        repaint();
    }

    public synchronized void paint(Graphics g) {
        Dimension d = size();
        FontMetrics fm = g.getFontMetrics();
        g.setColor(Color.black);
        if (title != null)
            g.drawString(title, (d.width - fm.stringWidth(title)) / 2, fm.getAscent());
        int base = d.height - BOTTOM;
        int plot = base - TOP;
        int width = (d.width - GAP) / values.length - GAP;
        for (int i = 0; i < values.length; i++) {
            int height = values[i] * plot / max;
            int x = GAP + i * (width + GAP);
            g.setColor(colors[i]);
            g.fillRect(x, base - height, width, height);
            g.setColor(Color.black);
            String label = String.valueOf(values[i]);
            g.drawString(label, x + (width - fm.stringWidth(label)) / 2, d.height - 1);
        }
        g.drawLine(0, base, d.width, base);
    }
}
