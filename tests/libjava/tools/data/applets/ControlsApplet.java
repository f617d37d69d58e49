import java.applet.Applet;
import java.awt.Button;
import java.awt.Canvas;
import java.awt.Checkbox;
import java.awt.CheckboxGroup;
import java.awt.Choice;
import java.awt.Color;
import java.awt.Frame;
import java.awt.List;
import java.awt.Menu;
import java.awt.MenuBar;
import java.awt.MenuItem;
import java.awt.PopupMenu;
import java.awt.ScrollPane;
import java.awt.Scrollbar;
import java.awt.TextArea;
import java.awt.TextField;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.AdjustmentEvent;
import java.awt.event.AdjustmentListener;
import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URL;
import java.net.URLConnection;

/**
 * An applet with one of every control, a scroll pane holding a canvas, a popup menu ("Pop") and a
 * frame with a menu bar ("Tools", which goes when its item is chosen). What their listeners hear
 * is logged one line each; "Send" posts the log, with the text area's text last, to "log" beside
 * the applet's code. Characters outside ASCII are logged as Java escapes.
 */
public class ControlsApplet extends Applet {
    private final StringBuffer log = new StringBuffer();
    private final TextArea area = new TextArea("", 3, 10, TextArea.SCROLLBARS_NONE);

    public void init() {
        setLayout(null);
        Button go = new Button("Go");
        place(go, 0, 0, 50, 22);
        go.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                note("action " + e.getActionCommand());
            }
        });
        Checkbox sound = new Checkbox("Sound");
        place(sound, 55, 0, 70, 22);
        CheckboxGroup loudness = new CheckboxGroup();
        Checkbox low = new Checkbox("Low", loudness, true);
        Checkbox high = new Checkbox("High", loudness, false);
        place(low, 0, 25, 60, 22);
        place(high, 65, 25, 65, 22);
        // A box made alone and put in the group afterwards shows as the group's buttons do.
        Checkbox joins = new Checkbox("Joins");
        place(joins, 105, 180, 120, 22);
        joins.setCheckboxGroup(loudness);
        ItemListener boxes = new ItemListener() {
            public void itemStateChanged(ItemEvent e) {
                note("item " + e.getItem() + " " + (e.getStateChange() == ItemEvent.SELECTED));
            }
        };
        sound.addItemListener(boxes);
        low.addItemListener(boxes);
        high.addItemListener(boxes);
        final Choice colour = new Choice();
        colour.add("red");
        colour.add("green");
        colour.add("blue");
        place(colour, 0, 50, 100, 22);
        colour.addItemListener(new ItemListener() {
            public void itemStateChanged(ItemEvent e) {
                note("choice " + colour.getSelectedItem());
            }
        });
        final List list = new List(3);
        list.add("one");
        list.add("two");
        list.add("three");
        place(list, 105, 50, 120, 60);
        list.addItemListener(new ItemListener() {
            public void itemStateChanged(ItemEvent e) {
                note("list " + e.getItem() + " " + list.getSelectedItem());
            }
        });
        Scrollbar bar = new Scrollbar(Scrollbar.HORIZONTAL, 0, 10, 0, 100);
        bar.setUnitIncrement(5);
        place(bar, 0, 75, 100, 16);
        bar.addAdjustmentListener(new AdjustmentListener() {
            public void adjustmentValueChanged(AdjustmentEvent e) {
                note("bar " + e.getAdjustmentType() + " " + e.getValue());
            }
        });
        final TextField field = new TextField();
        place(field, 0, 95, 100, 22);
        field.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                note("field " + escaped(field.getText()));
            }
        });
        place(area, 105, 115, 120, 60);
        ScrollPane pane = new ScrollPane(ScrollPane.SCROLLBARS_ALWAYS);
        Canvas canvas = new Canvas();
        canvas.setBackground(Color.yellow);
        canvas.setSize(150, 150);
        pane.add(canvas);
        place(pane, 0, 120, 100, 80);
        pane.getVAdjustable().setUnitIncrement(10);
        pane.getVAdjustable().addAdjustmentListener(new AdjustmentListener() {
            public void adjustmentValueChanged(AdjustmentEvent e) {
                note("pane " + e.getValue());
            }
        });
        canvas.addMouseListener(new MouseAdapter() {
            public void mousePressed(MouseEvent e) {
                note("canvas pressed " + e.getX() + " " + e.getY());
            }

            public void mouseReleased(MouseEvent e) {
                note("canvas released " + e.getX() + " " + e.getY());
            }
        });
        final Button pop = new Button("Pop");
        place(pop, 185, 25, 40, 22);
        final PopupMenu popup = new PopupMenu();
        MenuItem zoom = new MenuItem("Zoom");
        popup.add(zoom);
        add(popup);
        zoom.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                note("popup " + e.getActionCommand());
            }
        });
        pop.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                popup.show(pop, 0, 22);
            }
        });
        Button tools = new Button("Tools");
        place(tools, 135, 25, 45, 22);
        tools.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                showTools();
            }
        });
        Button send = new Button("Send");
        place(send, 170, 0, 55, 22);
        send.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                note("area " + escaped(area.getText()));
                post(log.toString());
            }
        });
    }

    private void showTools() {
        final Frame frame = new Frame("Tools");
        MenuBar bar = new MenuBar();
        Menu file = new Menu("File");
        MenuItem open = new MenuItem("Open");
        file.add(open);
        bar.add(file);
        frame.setMenuBar(bar);
        open.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                note("menu " + e.getActionCommand());
                frame.dispose();
            }
        });
        frame.setBounds(0, 0, 240, 200);
        frame.show();
    }

    private void place(java.awt.Component component, int x, int y, int width, int height) {
        add(component);
        component.setBounds(x, y, width, height);
    }

    private void note(String line) {
        log.append(line).append('\n');
    }

    // Off the event thread, which keeps serving the page while the post travels.
    private void post(final String text) {
        new Thread() {
            public void run() {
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
        }.start();
    }

    private static String escaped(String text) {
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
