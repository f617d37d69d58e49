package java.awt;

import java.awt.datatransfer.Clipboard;
import java.awt.image.ColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.peer.*;
import java.net.URL;
import java.util.Properties;

/**
 * The bridge to the native side: it makes the peers, images and metrics, and owns the system
 * event queue. The default toolkit is the class that the "awt.toolkit" property names, loaded on
 * first use. Geometry, colours, layout, events and image filters need no toolkit.
 */
public abstract class Toolkit {
    /** The toolkit of this system, used when the property names none. */
    private static final String DEFAULT_TOOLKIT = "com.corvel.awt.XrwToolkit";
    private static final String TOOLKIT_PROPERTY = "awt.toolkit";

    private static Toolkit toolkit;

    protected abstract ButtonPeer createButton(Button target);
    protected abstract TextFieldPeer createTextField(TextField target);
    protected abstract LabelPeer createLabel(Label target);
    protected abstract ListPeer createList(List target);
    protected abstract CheckboxPeer createCheckbox(Checkbox target);
    protected abstract ScrollbarPeer createScrollbar(Scrollbar target);
    protected abstract ScrollPanePeer createScrollPane(ScrollPane target);
    protected abstract TextAreaPeer createTextArea(TextArea target);
    protected abstract ChoicePeer createChoice(Choice target);
    protected abstract FramePeer createFrame(Frame target);
    protected abstract CanvasPeer createCanvas(Canvas target);
    protected abstract PanelPeer createPanel(Panel target);
    protected abstract WindowPeer createWindow(Window target);
    protected abstract DialogPeer createDialog(Dialog target);
    protected abstract MenuBarPeer createMenuBar(MenuBar target);
    protected abstract MenuPeer createMenu(Menu target);
    protected abstract MenuItemPeer createMenuItem(MenuItem target);
    protected abstract FileDialogPeer createFileDialog(FileDialog target);
    protected abstract CheckboxMenuItemPeer createCheckboxMenuItem(CheckboxMenuItem target);
    protected abstract PopupMenuPeer createPopupMenu(PopupMenu target);
    protected abstract FontPeer getFontPeer(String name, int style);

    /** The peer of a lightweight component, which draws in its native container's window. */
    protected LightweightPeer createComponent(Component target) {
        return new LightweightPeerImpl(target);
    }

    /** Fills the table of system colours; this base leaves the built-in ones. */
    protected void loadSystemColors(int[] systemColors) {
    }

    public abstract Dimension getScreenSize();
    public abstract int getScreenResolution();
    public abstract ColorModel getColorModel();
    public abstract String[] getFontList();
    public abstract FontMetrics getFontMetrics(Font font);
    public abstract void sync();
    public abstract Image getImage(String filename);
    public abstract Image getImage(URL url);
    public abstract boolean prepareImage(Image image, int width, int height,
                                         ImageObserver observer);
    public abstract int checkImage(Image image, int width, int height, ImageObserver observer);
    public abstract Image createImage(ImageProducer producer);

    public Image createImage(byte[] imagedata) {
        return createImage(imagedata, 0, imagedata.length);
    }

    public abstract Image createImage(byte[] imagedata, int imageoffset, int imagelength);
    public abstract PrintJob getPrintJob(Frame frame, String jobtitle, Properties props);
    public abstract void beep();
    public abstract Clipboard getSystemClipboard();

    public int getMenuShortcutKeyMask() {
        return Event.CTRL_MASK;
    }

    protected static Container getNativeContainer(Component c) {
        return c.getNativeContainer();
    }

    public static synchronized Toolkit getDefaultToolkit() {
        if (toolkit == null) {
            String nm = toolkitClassName();
            try {
                toolkit = (Toolkit) Class.forName(nm).newInstance();
            } catch (ClassNotFoundException e) {
                throw new AWTError("Toolkit not found: " + nm);
            } catch (InstantiationException e) {
                throw new AWTError("Could not instantiate Toolkit: " + nm);
            } catch (IllegalAccessException e) {
                throw new AWTError("Could not access Toolkit: " + nm);
            } catch (ClassCastException e) {
                throw new AWTError("Not a Toolkit: " + nm);
            }
        }
        return toolkit;
    }

    /** The default toolkit, or null where none can be loaded. */
    static Toolkit getToolkitIfAny() {
        try {
            return getDefaultToolkit();
        } catch (AWTError e) {
            return null;
        }
    }

    private static String toolkitClassName() {
        String nm = null;
        try {
            nm = System.getProperty(TOOLKIT_PROPERTY);
        } catch (SecurityException e) {
            // An applet that may not read the property gets the system's toolkit.
        }
        return nm != null ? nm : DEFAULT_TOOLKIT;
    }

    /** A property of the toolkit's text resources; this system has none, so the default. */
    public static String getProperty(String key, String defaultValue) {
        return defaultValue;
    }

    public final EventQueue getSystemEventQueue() {
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkAwtEventQueueAccess();
        return getSystemEventQueueImpl();
    }

    protected abstract EventQueue getSystemEventQueueImpl();

    /** The queue of the default toolkit, for the library's own posts, which need no check. */
    static EventQueue getEventQueue() {
        return getDefaultToolkit().getSystemEventQueueImpl();
    }
}
