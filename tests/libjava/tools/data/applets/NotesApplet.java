import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Button;
import java.awt.Color;
import java.awt.Frame;
import java.awt.Label;
import java.awt.TextArea;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;

/**
 * A button on the page that opens a notes window of its own, a Frame with a text area and a
 * "Done" button, listened to the 1.1 way. The page is told when the frame opens and what was
 * written in it when it closes, whether by its button or by its close box.
 */
public class NotesApplet extends Applet implements ActionListener {
    Frame notes;
    TextArea text;

    public void init() {
        setBackground(Color.orange);
        Button open = new Button("Notes");
        open.addActionListener(this);
        add(open);
    }

    public void actionPerformed(ActionEvent e) {
        if (notes != null)
            return;
        notes = new Frame("Notes");
        text = new TextArea("first line", 4, 12);
        Button done = new Button("Done");
        done.addActionListener(new ActionListener() {
            public void actionPerformed(ActionEvent e) {
                close();
            }
        });
        notes.add("North", new Label("Your notes:"));
        notes.add("Center", text);
        notes.add("South", done);
        notes.addWindowListener(new WindowAdapter() {
            public void windowClosing(WindowEvent e) {
                close();
            }
        });
        notes.pack();
        notes.show();
        Report.send(this, "notes opened");
    }

    void close() {
        if (notes == null)
            return;
        String written = text.getText();
        notes.dispose();
        notes = null;
        Report.send(this, "notes closed with " + written);
    }

    public void destroy() {
        close();
    }
}
