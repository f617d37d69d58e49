import java.awt.CheckboxMenuItem;
import java.awt.Frame;
import java.awt.Menu;
import java.awt.MenuBar;
import java.awt.MenuItem;
import java.awt.MenuShortcut;
import java.awt.PopupMenu;
import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;

/**
 * A frame with a menu bar (File with an item, a separator and a check-box item; a help menu;
 * Edit, disabled) and a popup menu, which the frame's close box opens. Prints what each choice
 * delivers; the check-box item then takes the help menu off the bar and the separator out of File,
 * and the popup's Zoom the menu bar off the frame.
 */
public class FrameMenus implements ActionListener, ItemListener {
    static Frame frame;
    static MenuBar bar;
    static Menu help;
    static Menu file;

    public void actionPerformed(ActionEvent e) {
        System.out.println("action " + e.getActionCommand());
        if ("Zoom".equals(e.getActionCommand())) {
            frame.setMenuBar(null);
            System.out.println("menu bar removed");
        }
    }

    public void itemStateChanged(ItemEvent e) {
        System.out.println("item " + e.getItem() + " "
                + (e.getStateChange() == ItemEvent.SELECTED ? "selected" : "deselected"));
        if (help.getParent() != null) {
            bar.remove(help);
            System.out.println("help removed");
            file.remove(1);
            System.out.println("separator removed");
        }
    }

    public static void main(String[] args) {
        FrameMenus listener = new FrameMenus();
        frame = new Frame("Menus");
        bar = new MenuBar();
        file = new Menu("File");
        MenuItem open = new MenuItem("Open", new MenuShortcut('O'));
        open.addActionListener(listener);
        file.add(open);
        file.addSeparator();
        CheckboxMenuItem bold = new CheckboxMenuItem("Bold");
        bold.addItemListener(listener);
        file.add(bold);
        bar.add(file);
        help = new Menu("Help");
        help.add(new MenuItem("About"));
        bar.setHelpMenu(help);
        Menu edit = new Menu("Edit");
        edit.add(new MenuItem("Cut"));
        edit.setEnabled(false);
        bar.add(edit);
        frame.setMenuBar(bar);
        final PopupMenu popup = new PopupMenu();
        MenuItem zoom = new MenuItem("Zoom");
        zoom.addActionListener(listener);
        popup.add(zoom);
        frame.add(popup);
        frame.addWindowListener(new WindowAdapter() {
            public void windowClosing(WindowEvent e) {
                popup.show(frame, 40, 50);
            }
        });
        frame.setBounds(0, 0, 240, 200);
        frame.show();
        System.out.println("ready");
    }
}
