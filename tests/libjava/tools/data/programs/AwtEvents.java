import java.awt.AWTEventMulticaster;
import java.awt.Canvas;
import java.awt.Component;
import java.awt.Event;
import java.awt.Panel;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.InputEvent;
import java.awt.event.ItemEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.MouseMotionAdapter;
import java.awt.event.PaintEvent;
import java.awt.event.TextEvent;

/** Listener chains, delivery to listeners, and the first release's handleEvent model. */
public class AwtEvents {
    static class Named implements ActionListener {
        final String name;

        Named(String name) {
            this.name = name;
        }

        public void actionPerformed(ActionEvent e) {
            System.out.print(name + "(" + e.getActionCommand() + ") ");
        }
    }

    static void fire(ActionListener l, String command) {
        if (l == null)
            System.out.print("nobody");
        else
            l.actionPerformed(new ActionEvent("src", ActionEvent.ACTION_PERFORMED, command));
        System.out.println();
    }

    static void multicasters() {
        ActionListener a = new Named("a"), b = new Named("b"), c = new Named("c");
        ActionListener chain = AWTEventMulticaster.add(null, a);
        System.out.println("one alone is itself: " + (chain == a));
        chain = AWTEventMulticaster.add(chain, b);
        chain = AWTEventMulticaster.add(chain, c);
        chain = AWTEventMulticaster.add(chain, a);
        fire(chain, "all");
        ActionListener before = chain;
        chain = AWTEventMulticaster.remove(chain, b);
        fire(chain, "without b");
        fire(before, "the old chain");
        System.out.println("removing a stranger keeps the chain: "
                           + (AWTEventMulticaster.remove(chain, new Named("x")) == chain));
        chain = AWTEventMulticaster.remove(chain, a);
        fire(chain, "one a less");
        chain = AWTEventMulticaster.remove(chain, c);
        chain = AWTEventMulticaster.remove(chain, a);
        fire(chain, "empty");
        System.out.println("null and null: "
                           + AWTEventMulticaster.add((ActionListener) null, null));
    }

    /** A canvas that hears its mouse through listeners. */
    static void listeners() {
        final Canvas canvas = new Canvas();
        canvas.setBounds(10, 20, 30, 30);
        canvas.addMouseListener(new MouseAdapter() {
            public void mousePressed(MouseEvent e) {
                System.out.println("pressed " + e.getX() + "," + e.getY() + " clicks "
                                   + e.getClickCount() + " shift " + e.isShiftDown()
                                   + " source " + (e.getSource() == canvas));
            }

            public void mouseReleased(MouseEvent e) {
                System.out.println("released " + e.getPoint());
            }
        });
        canvas.addMouseMotionListener(new MouseMotionAdapter() {
            public void mouseDragged(MouseEvent e) {
                System.out.println("dragged " + e.getX() + "," + e.getY());
            }
        });
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_PRESSED, 0,
                                            InputEvent.SHIFT_MASK, 5, 6, 1, false));
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_DRAGGED, 0, 0, 7, 8, 0,
                                            false));
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_MOVED, 0, 0, 9, 9, 0,
                                            false));
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_RELEASED, 0, 0, 7, 8, 1,
                                            false));
    }

    /** A canvas of the first release: it handles presses, and its panel hears the rest. */
    static class OldCanvas extends Canvas {
        public boolean mouseDown(Event e, int x, int y) {
            System.out.println("canvas mouseDown " + x + "," + y + " clicks " + e.clickCount
                               + " modifiers " + e.modifiers + " shift " + e.shiftDown());
            return x > 20;
        }
    }

    static class OldPanel extends Panel {
        public boolean handleEvent(Event e) {
            String target = e.target instanceof Component ? ((Component) e.target).getName()
                                                          : String.valueOf(e.target);
            System.out.println("panel handleEvent id " + e.id + " at " + e.x + "," + e.y
                               + " target " + target + " arg " + e.arg);
            return super.handleEvent(e);
        }

        public boolean action(Event e, Object what) {
            System.out.println("panel action " + what);
            return true;
        }

        public boolean mouseUp(Event e, int x, int y) {
            System.out.println("panel mouseUp " + x + "," + y);
            return true;
        }
    }

    static void oldModel() {
        OldPanel panel = new OldPanel();
        panel.setName("panel");
        OldCanvas canvas = new OldCanvas();
        canvas.setName("canvas");
        canvas.setBounds(10, 20, 30, 30);
        panel.add(canvas);
        int shiftButton = InputEvent.SHIFT_MASK | InputEvent.BUTTON1_MASK;
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_PRESSED, 0, shiftButton, 3,
                                            4, 2, false));
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_PRESSED, 0, 0, 25, 4, 1,
                                            false));
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_RELEASED, 0, 0, 3, 4, 1,
                                            false));
        // Clicks have no event of the first release.
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_CLICKED, 0, 0, 3, 4, 1,
                                            false));
        // An old-style event handed down from the panel reaches the child under it.
        panel.setSize(100, 100);
        panel.deliverEvent(new Event(panel, 0, Event.MOUSE_DOWN, 35, 25, 0, 0));
        Event up = new Event(panel, 0, Event.MOUSE_UP, 15, 25, 0, 0);
        System.out.println("posted " + canvas.postEvent(up) + " now at " + up.x + "," + up.y);
        // Once it listens, the canvas no longer hears the old model.
        canvas.addMouseListener(new MouseAdapter() {
            public void mousePressed(MouseEvent e) {
                System.out.println("listener pressed " + e.getX());
            }
        });
        canvas.dispatchEvent(new MouseEvent(canvas, MouseEvent.MOUSE_PRESSED, 0, 0, 3, 4, 1,
                                            false));
    }

    /** A subclass that enables events hears them in processEvent without listeners. */
    static class Masked extends Canvas {
        Masked() {
            enableEvents(java.awt.AWTEvent.MOUSE_EVENT_MASK);
        }

        protected void processMouseEvent(MouseEvent e) {
            System.out.println("masked " + e.getID() + " at " + e.getX());
            super.processMouseEvent(e);
        }

        public boolean mouseDown(Event e, int x, int y) {
            System.out.println("masked mouseDown: never");
            return true;
        }
    }

    static class Choices implements java.awt.ItemSelectable {
        public Object[] getSelectedObjects() {
            return null;
        }

        public void addItemListener(java.awt.event.ItemListener l) {
        }

        public void removeItemListener(java.awt.event.ItemListener l) {
        }
    }

    static void events() {
        Masked m = new Masked();
        m.dispatchEvent(new MouseEvent(m, MouseEvent.MOUSE_ENTERED, 0, 0, 1, 2, 0, false));
        m.dispatchEvent(new MouseEvent(m, MouseEvent.MOUSE_MOVED, 0, 0, 1, 2, 0, false));
        Canvas c = new Canvas();
        c.setName("paper");
        c.setBounds(1, 2, 3, 4);
        System.out.println(new ItemEvent(new Choices(), ItemEvent.ITEM_STATE_CHANGED, "it",
                                         ItemEvent.SELECTED).paramString());
        System.out.println(new TextEvent(c, TextEvent.TEXT_VALUE_CHANGED).paramString());
        System.out.println(new PaintEvent(c, PaintEvent.UPDATE, c.getBounds()).paramString());
        System.out.println(new java.awt.event.ComponentEvent(c,
            java.awt.event.ComponentEvent.COMPONENT_MOVED).paramString());
        MouseEvent me = new MouseEvent(c, MouseEvent.MOUSE_MOVED, 5, InputEvent.CTRL_MASK
                                       | InputEvent.ALT_MASK | InputEvent.META_MASK, 4, 5, 0,
                                       true);
        me.translatePoint(10, -1);
        System.out.println(me.getPoint() + " " + me.getWhen() + " " + me.isControlDown() + " "
                           + me.isAltDown() + " " + me.isMetaDown() + " " + me.isPopupTrigger()
                           + " " + me.getModifiers());
    }

    public static void main(String[] args) {
        multicasters();
        listeners();
        oldModel();
        events();
    }
}
