import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Button;
import java.awt.Canvas;
import java.awt.Choice;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.Panel;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.MouseMotionAdapter;

/**
 * A drawing program: a colour to choose and a "Clear" button above a white sheet on which the
 * pointer draws. The strokes are kept in an image, so that they survive being covered. Clearing
 * tells the page how many strokes there were.
 */
public class SketchApplet extends Applet {
    static final String[] NAMES = {"Red", "Blue"};
    static final Color[] COLOURS = {Color.red, Color.blue};
    Sheet sheet = new Sheet();
    Choice colour = new Choice();
    int strokes;

    public void init() {
        setLayout(new BorderLayout());
        Panel tools = new Panel();
        for (int i = 0; i < NAMES.length; i++)
            colour.addItem(NAMES[i]);
        colour.addItemListener(new ItemListener() {
            public void itemStateChanged(ItemEvent e) {
                sheet.ink = COLOURS[colour.getSelectedIndex()];
            }
        });
        Button clear = new Button("Clear");
        clear.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                Report.send(SketchApplet.this, "sketch cleared after " + strokes + " strokes");
                strokes = 0;
                sheet.clear();
            }
        });
        tools.add(colour);
        tools.add(clear);
        add("North", tools);
        add("Center", sheet);
    }

    class Sheet extends Canvas {
        Color ink = Color.red;
        Image page;
        int lastX, lastY;

        Sheet() {
            setBackground(Color.white);
            addMouseListener(new MouseAdapter() {
                public void mousePressed(MouseEvent e) {
                    lastX = e.getX();
                    lastY = e.getY();
                    strokes++;
                }
            });
            addMouseMotionListener(new MouseMotionAdapter() {
                public void mouseDragged(MouseEvent e) {
                    Graphics g = sheetGraphics();
                    g.setColor(ink);
                    g.drawLine(lastX, lastY, e.getX(), e.getY());
                    g.drawLine(lastX + 1, lastY, e.getX() + 1, e.getY());
                    g.dispose();
                    lastX = e.getX();
                    lastY = e.getY();
                    repaint();
                }
            });
        }

        Graphics sheetGraphics() {
            Dimension d = getSize();
            if (page == null) {
                page = createImage(d.width, d.height);
                Graphics g = page.getGraphics();
                g.setColor(Color.white);
                g.fillRect(0, 0, d.width, d.height);
                g.dispose();
            }
            return page.getGraphics();
        }

        void clear() {
            page = null;
            repaint();
        }

        public void update(Graphics g) {
            paint(g);
        }

        public void paint(Graphics g) {
            Graphics s = sheetGraphics();
            s.dispose();
            g.drawImage(page, 0, 0, this);
        }
    }
}
