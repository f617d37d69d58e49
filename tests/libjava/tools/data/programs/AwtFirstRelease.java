import java.awt.AWTError;
import java.awt.Button;
import java.awt.Canvas;
import java.awt.Checkbox;
import java.awt.CheckboxGroup;
import java.awt.Choice;
import java.awt.Color;
import java.awt.Component;
import java.awt.Event;
import java.awt.FlowLayout;
import java.awt.Frame;
import java.awt.GridLayout;
import java.awt.List;
import java.awt.Menu;
import java.awt.MenuItem;
import java.awt.MenuShortcut;
import java.awt.Panel;
import java.awt.Rectangle;
import java.awt.Scrollbar;
import java.awt.TextArea;
import java.awt.TextField;
import java.awt.Toolkit;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.AdjustmentEvent;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.ContainerAdapter;
import java.awt.event.ContainerEvent;
import java.awt.event.ItemEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.image.ColorModel;
import java.awt.image.ImageConsumer;
import java.awt.image.MemoryImageSource;
import java.util.Hashtable;

/**
 * The first release's own rules, where later releases changed them, and what works here with
 * no toolkit at all; checked by hand.
 */
public class AwtFirstRelease {
    static void geometryAndColour() {
        Rectangle r = new Rectangle(0, 0, 10, 10);
        System.out.println("an empty rectangle inside intersects: "
                           + r.intersects(new Rectangle(5, 5, 0, 0)));
        System.out.println("union with a negative size: " + r.union(new Rectangle(20, 20, -5, -5)));
        System.out.println("black brighter " + Color.black.brighter() + " dark brighter "
                           + new Color(1, 2, 3).brighter());
        Panel p = new Panel(new GridLayout(1, 3));
        for (int i = 0; i < 3; i++)
            p.add(new Canvas());
        p.setSize(10, 4);
        p.doLayout();
        for (int i = 0; i < 3; i++)
            System.out.print(p.getComponent(i).getBounds().x + " ");
        System.out.println("grid cells start at the left");
        System.out.println("no character: " + (int) KeyEvent.CHAR_UNDEFINED + " "
                           + KeyEvent.getKeyText(KeyEvent.VK_PAGE_DOWN) + " "
                           + KeyEvent.getKeyText(KeyEvent.VK_F11) + " "
                           + KeyEvent.getKeyText(KeyEvent.VK_NUMPAD7) + " "
                           + KeyEvent.getKeyModifiersText(Event.SHIFT_MASK | Event.CTRL_MASK));
    }

    static class OldPanel extends Panel {
        public boolean handleEvent(Event e) {
            String target = e.target instanceof Component ? ((Component) e.target).getName()
                                                          : String.valueOf(e.target);
            System.out.println("panel id " + e.id + " key " + e.key + " target " + target
                               + " arg " + e.arg);
            return super.handleEvent(e);
        }
    }

    static class Keys extends Canvas {
        public boolean keyDown(Event e, int key) {
            System.out.println("keyDown " + key + " id " + e.id + " modifiers " + e.modifiers);
            if (key == 'b')
                e.key = 'B';
            return key == 'b';
        }

        public boolean keyUp(Event e, int key) {
            System.out.println("keyUp " + key + " id " + e.id);
            return false;
        }
    }

    static void oldModel() {
        OldPanel panel = new OldPanel();
        Button button = new Button("Press");
        button.setName("button");
        panel.add(button);
        button.setActionCommand("not the old model's");
        button.dispatchEvent(new ActionEvent(button, ActionEvent.ACTION_PERFORMED, "x"));
        Checkbox box = new Checkbox("Sound");
        box.setName("box");
        panel.add(box);
        box.dispatchEvent(new ItemEvent(box, ItemEvent.ITEM_STATE_CHANGED, "Sound",
                                        ItemEvent.DESELECTED));
        Choice choice = new Choice();
        choice.setName("choice");
        panel.add(choice);
        choice.dispatchEvent(new ItemEvent(choice, ItemEvent.ITEM_STATE_CHANGED, "Blue",
                                           ItemEvent.SELECTED));
        List list = new List();
        list.setName("list");
        panel.add(list);
        list.dispatchEvent(new ItemEvent(list, ItemEvent.ITEM_STATE_CHANGED, "third",
                                         ItemEvent.DESELECTED));
        Scrollbar bar = new Scrollbar();
        bar.setName("bar");
        panel.add(bar);
        int[] types = {AdjustmentEvent.UNIT_INCREMENT, AdjustmentEvent.BLOCK_DECREMENT,
                       AdjustmentEvent.TRACK};
        for (int i = 0; i < types.length; i++)
            bar.dispatchEvent(new AdjustmentEvent(bar, AdjustmentEvent.ADJUSTMENT_VALUE_CHANGED,
                                                  types[i], 10 + i));
        Keys keys = new Keys();
        keys.setName("keys");
        panel.add(keys);
        KeyEvent home = new KeyEvent(keys, KeyEvent.KEY_PRESSED, 0, Event.CTRL_MASK,
                                     KeyEvent.VK_HOME, KeyEvent.CHAR_UNDEFINED);
        keys.dispatchEvent(home);
        keys.dispatchEvent(new KeyEvent(keys, KeyEvent.KEY_PRESSED, 0, 0, KeyEvent.VK_A, 'a'));
        keys.dispatchEvent(new KeyEvent(keys, KeyEvent.KEY_TYPED, 0, 0, 0, 'a'));
        keys.dispatchEvent(new KeyEvent(keys, KeyEvent.KEY_RELEASED, 0, 0, KeyEvent.VK_A, 'a'));
        KeyEvent b = new KeyEvent(keys, KeyEvent.KEY_PRESSED, 0, 0, KeyEvent.VK_B, 'b');
        keys.dispatchEvent(b);
        System.out.println("handled key consumed " + b.isConsumed() + " now " + b.getKeyChar()
                           + "; home consumed " + home.isConsumed());
        Button heard = new Button("Heard");
        heard.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                System.out.println("listener " + e.getActionCommand());
            }
        });
        panel.add(heard);
        heard.dispatchEvent(new ActionEvent(heard, ActionEvent.ACTION_PERFORMED,
                                            heard.getActionCommand()));
    }

    static void withoutToolkit() {
        try {
            Toolkit.getDefaultToolkit();
        } catch (AWTError e) {
            System.out.println("toolkit: " + e.getMessage());
        }
        Canvas c = new Canvas();
        c.addComponentListener(new ComponentAdapter() {
            public void componentResized(ComponentEvent e) {
                System.out.println("resized " + e.paramString());
            }

            public void componentMoved(ComponentEvent e) {
                System.out.println("moved " + e.paramString());
            }

            public void componentHidden(ComponentEvent e) {
                System.out.println("hidden");
            }
        });
        c.setBounds(1, 2, 3, 4);
        c.setLocation(1, 2);
        c.setVisible(false);
        Panel p = new Panel(new FlowLayout(FlowLayout.LEFT, 1, 1));
        p.addContainerListener(new ContainerAdapter() {
            public void componentAdded(ContainerEvent e) {
                System.out.println("added " + e.getChild().getName());
            }

            public void componentRemoved(ContainerEvent e) {
                System.out.println("removed " + e.getChild().getName());
            }
        });
        Canvas a = new Canvas(), b = new Canvas(), d = new Canvas();
        a.setName("a");
        b.setName("b");
        d.setName("d");
        a.setSize(5, 5);
        b.setSize(6, 6);
        d.setSize(7, 7);
        p.add(a);
        p.add(b);
        p.add(d);
        p.add(a, 2);
        System.out.println("moved to the end: " + names(p));
        try {
            p.add(b, 3);
        } catch (IllegalArgumentException e) {
            System.out.println("past the end once taken out: " + e.getMessage() + " " + names(p));
        }
        try {
            p.remove(5);
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("remove 5: " + e.getMessage());
        }
        // Validating lays out the tree, peer or not, until something is invalidated.
        p.setSize(30, 30);
        p.validate();
        System.out.println("validated: " + p.getComponent(0).getBounds().x + " "
                           + p.getComponent(1).getBounds().x + " valid " + p.isValid());
        d.setSize(1, 1);
        p.validate();
        System.out.println("still at " + d.getBounds() + " until invalidated");
        p.invalidate();
        p.validate();
        System.out.println("then at " + d.getBounds());
        Frame f = new Frame("Title");
        System.out.println(f);
        try {
            f.show();
        } catch (AWTError e) {
            System.out.println("show: " + e.getMessage());
        }
    }

    static String names(Panel p) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < p.getComponentCount(); i++)
            sb.append(p.getComponent(i).getName());
        return sb.toString();
    }

    static void controls() {
        List list = new List(3, true);
        String[] items = {"a", "b", "c", "d"};
        for (int i = 0; i < items.length; i++)
            list.add(items[i]);
        list.add("first", 0);
        list.select(4);
        list.select(1);
        list.remove(2);
        System.out.println("list " + list.getItemCount() + " selected "
                           + list.getSelectedIndexes()[0]
                           + "," + list.getSelectedIndexes()[1] + " items "
                           + list.getSelectedItems()[0] + list.getSelectedItems()[1] + " rows "
                           + list.getRows());
        list.delItems(0, 2);
        System.out.println("after delItems: " + list.getItemCount() + " " + list.getSelectedItem()
                           + " " + list.getSelectedIndex());
        Choice choice = new Choice();
        choice.add("x");
        choice.add("y");
        choice.insert("w", 0);
        System.out.println("choice " + choice.getSelectedItem() + " " + choice.getSelectedIndex());
        choice.select("y");
        choice.remove("w");
        System.out.println("choice " + choice.getSelectedItem() + " " + choice.getSelectedIndex());
        CheckboxGroup group = new CheckboxGroup();
        Checkbox one = new Checkbox("one", group, true);
        Checkbox two = new Checkbox("two", group, false);
        two.setState(true);
        System.out.println("group " + one.getState() + " " + two.getState() + " "
                           + group.getSelectedCheckbox().getLabel());
        two.setState(false);
        System.out.println("the chosen box stays on: " + two.getState());
        Scrollbar bar = new Scrollbar(Scrollbar.HORIZONTAL, 5, 10, Integer.MIN_VALUE,
                                      Integer.MAX_VALUE);
        System.out.println("bar " + bar.getValue() + " " + bar.getVisibleAmount() + " "
                           + bar.getMinimum() + " " + bar.getMaximum());
        bar.setValues(50, 0, 10, 5);
        System.out.println("bar " + bar.getValue() + " " + bar.getVisibleAmount() + " "
                           + bar.getMinimum() + " " + bar.getMaximum());
        TextArea area = new TextArea("hello world", 3, 10);
        area.insert("big ", 6);
        area.replaceRange("W", 10, 11);
        area.append("!");
        area.select(-3, 99);
        System.out.println("area '" + area.getText() + "' " + area.getSelectionStart() + "-"
                           + area.getSelectionEnd() + " columns " + area.getColumns());
        TextField field = new TextField("secret");
        field.setEchoChar('*');
        field.select(4, 2);
        System.out.println("field " + field.getColumns() + " " + field.echoCharIsSet() + " '"
                           + field.getSelectedText() + "' " + field.getSelectionStart());
        try {
            field.setCaretPosition(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("caret: " + e.getMessage());
        }
        Menu menu = new Menu("File");
        menu.add("Open");
        menu.addSeparator();
        menu.add(new MenuItem("Quit", new MenuShortcut(KeyEvent.VK_Q)));
        menu.insert("New", 0);
        menu.remove(2);
        StringBuffer sb = new StringBuffer("menu");
        for (int i = 0; i < menu.getItemCount(); i++)
            sb.append(" " + menu.getItem(i).getLabel());
        System.out.println(sb + " shortcut " + menu.getItem(2).getShortcut() + " "
                           + new MenuShortcut(KeyEvent.VK_S, true) + " equal "
                           + new MenuShortcut(KeyEvent.VK_Q).equals(menu.getItem(2).getShortcut()));
    }

    /** A consumer that tells what it is given. */
    static class Log implements ImageConsumer {
        final String name;

        Log(String name) {
            this.name = name;
        }

        public void setDimensions(int w, int h) {
            System.out.println(name + " dimensions " + w + "x" + h);
        }

        public void setProperties(Hashtable props) {
            System.out.println(name + " properties " + props.size());
        }

        public void setColorModel(ColorModel model) {
            System.out.println(name + " default model " + (model == ColorModel.getRGBdefault()));
        }

        public void setHints(int hints) {
            System.out.println(name + " hints " + hints);
        }

        public void setPixels(int x, int y, int w, int h, ColorModel model, byte pixels[],
                              int off, int scansize) {
        }

        public void setPixels(int x, int y, int w, int h, ColorModel model, int pixels[],
                              int off, int scansize) {
            int sum = 0;
            for (int j = 0; j < h; j++)
                for (int i = 0; i < w; i++)
                    sum += pixels[off + j * scansize + i] & 0xff;
            System.out.println(name + " pixels " + x + "," + y + " " + w + "x" + h + " sum " + sum);
        }

        public void imageComplete(int status) {
            System.out.println(name + " complete " + status);
        }
    }

    static void memorySource() {
        int[] pixels = new int[16];
        for (int i = 0; i < 16; i++)
            pixels[i] = i;
        MemoryImageSource still = new MemoryImageSource(4, 4, pixels, 0, 4);
        Log s = new Log("still");
        still.addConsumer(s);
        System.out.println("still a consumer: " + still.isConsumer(s));
        MemoryImageSource movie = new MemoryImageSource(4, 4, pixels, 0, 4);
        movie.setAnimated(true);
        Log m = new Log("movie");
        movie.addConsumer(m);
        movie.newPixels(-1, 1, 3, 9);
        movie.setFullBufferUpdates(true);
        movie.newPixels(1, 1, 1, 1);
        movie.setAnimated(false);
        System.out.println("movie a consumer: " + movie.isConsumer(m));
        MemoryImageSource broken = new MemoryImageSource(4, 4, new int[3], 0, 4);
        Log bad = new Log("broken");
        broken.addConsumer(bad);
        System.out.println("broken a consumer: " + broken.isConsumer(bad));
    }

    static boolean delivered;

    /** A queue's own thread hands its events, in order, to their sources. */
    static void queue() throws InterruptedException {
        final Object lock = new Object();
        Canvas c = new Canvas();
        c.addMouseListener(new MouseAdapter() {
            public void mousePressed(MouseEvent e) {
                System.out.println("queued press " + e.getX());
            }

            public void mouseReleased(MouseEvent e) {
                System.out.println("queued release " + e.getX());
                synchronized (lock) {
                    delivered = true;
                    lock.notifyAll();
                }
            }
        });
        java.awt.EventQueue q = new java.awt.EventQueue();
        synchronized (lock) {
            q.postEvent(new MouseEvent(c, MouseEvent.MOUSE_PRESSED, 0, 0, 1, 1, 1, false));
            q.postEvent(new MouseEvent(c, MouseEvent.MOUSE_RELEASED, 0, 0, 2, 2, 1, false));
            while (!delivered)
                lock.wait();
        }
        System.out.println("both delivered");
    }

    public static void main(String[] args) throws InterruptedException {
        System.getProperties().put("awt.toolkit", "NoSuchToolkit");
        geometryAndColour();
        oldModel();
        withoutToolkit();
        controls();
        memorySource();
        queue();
    }
}
