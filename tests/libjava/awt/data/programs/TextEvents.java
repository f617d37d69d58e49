import com.corvel.awt.AppletFrame;
import java.awt.TextArea;
import java.awt.TextComponent;
import java.awt.TextField;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.TextEvent;
import java.awt.event.TextListener;

/**
 * An applet frame in the browser window of the id given, with a text field and a text area;
 * prints each event that their listeners hear with the text and caret that it leaves, characters
 * beyond ASCII and line feeds escaped, until it has heard the number of events given.
 */
public class TextEvents implements ActionListener, TextListener {
    private int heard;
    private TextField field;
    private TextArea area;

    public synchronized void actionPerformed(ActionEvent e) {
        print("action " + escape(e.getActionCommand()));
    }

    public synchronized void textValueChanged(TextEvent e) {
        TextComponent text = (TextComponent) e.getSource();
        print((text == field ? "field " : "area ") + escape(text.getText()) + " "
                + text.getCaretPosition());
    }

    private static String escape(String text) {
        StringBuffer escaped = new StringBuffer();
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c >= ' ' && c < 0x7F) {
                escaped.append(c);
            } else {
                escaped.append("\\u").append(Integer.toHexString(c));
            }
        }
        return escaped.toString();
    }

    private void print(String line) {
        System.out.println(line);
        heard++;
        notifyAll();
    }

    public static void main(String[] args) throws InterruptedException {
        TextEvents listener = new TextEvents();
        AppletFrame frame = new AppletFrame(Integer.parseInt(args[0]), 240, 200, 0);
        frame.setLayout(null);
        listener.field = new TextField(10);
        listener.field.addActionListener(listener);
        listener.field.addTextListener(listener);
        listener.area = new TextArea("", 3, 10, TextArea.SCROLLBARS_NONE);
        listener.area.addTextListener(listener);
        frame.add(listener.field);
        listener.field.setBounds(10, 10, 200, 24);
        frame.add(listener.area);
        listener.area.setBounds(10, 40, 200, 100);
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
