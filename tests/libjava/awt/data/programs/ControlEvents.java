import com.corvel.awt.AppletFrame;
import java.awt.Button;
import java.awt.Checkbox;
import java.awt.CheckboxGroup;
import java.awt.Choice;
import java.awt.Component;
import java.awt.List;
import java.awt.Scrollbar;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.AdjustmentEvent;
import java.awt.event.AdjustmentListener;
import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;

/**
 * An applet frame in the browser window of the id given, with one control of each kind; prints
 * each event that their listeners hear, and the state that the event leaves, until it has heard
 * the number of events given.
 */
public class ControlEvents implements ActionListener, ItemListener, AdjustmentListener {
    private int heard;
    private Checkbox sound;
    private Checkbox low;
    private Checkbox high;
    private Scrollbar bar;

    public synchronized void actionPerformed(ActionEvent e) {
        print("action " + e.getActionCommand());
    }

    public synchronized void itemStateChanged(ItemEvent e) {
        print("item " + e.getItem() + " " + (e.getStateChange() == ItemEvent.SELECTED)
                + " sound " + sound.getState() + " low " + low.getState() + " high "
                + high.getState());
    }

    public synchronized void adjustmentValueChanged(AdjustmentEvent e) {
        print("adjustment " + e.getAdjustmentType() + " " + e.getValue() + " " + bar.getValue());
    }

    private void print(String line) {
        System.out.println(line);
        heard++;
        notifyAll();
    }

    private static void place(AppletFrame frame, Component c, int x, int y, int w, int h) {
        frame.add(c);
        c.setBounds(x, y, w, h);
    }

    public static void main(String[] args) throws InterruptedException {
        ControlEvents listener = new ControlEvents();
        AppletFrame frame = new AppletFrame(Integer.parseInt(args[0]), 240, 200, 0);
        frame.setLayout(null);
        Button go = new Button("Go");
        go.addActionListener(listener);
        listener.sound = new Checkbox("Sound");
        CheckboxGroup group = new CheckboxGroup();
        listener.low = new Checkbox("Low", group, true);
        listener.high = new Checkbox("High", group, false);
        Choice colour = new Choice();
        colour.add("red");
        colour.add("green");
        List list = new List(3, true);
        list.add("one");
        list.add("two");
        list.addActionListener(listener);
        listener.bar = new Scrollbar(Scrollbar.VERTICAL, 0, 10, 0, 100);
        listener.bar.setUnitIncrement(15);
        listener.bar.addAdjustmentListener(listener);
        Checkbox[] boxes = {listener.sound, listener.low, listener.high};
        for (int i = 0; i < boxes.length; i++) {
            boxes[i].addItemListener(listener);
        }
        colour.addItemListener(listener);
        list.addItemListener(listener);
        place(frame, go, 10, 10, 80, 24);
        place(frame, listener.sound, 10, 40, 100, 24);
        place(frame, listener.low, 120, 40, 100, 24);
        place(frame, listener.high, 120, 70, 100, 24);
        place(frame, colour, 10, 70, 100, 22);
        place(frame, list, 10, 100, 100, 60);
        place(frame, listener.bar, 220, 10, 16, 150);
        frame.addNotify();
        frame.show();
        System.out.println("ready");
        int expected = Integer.parseInt(args[1]);
        synchronized (listener) {
            while (listener.heard < expected) {
                listener.wait();
            }
        }
        System.out.println("done");
        System.exit(0);
    }
}
