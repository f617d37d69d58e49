package com.corvel.awt;

import java.awt.Button;
import java.awt.Canvas;
import java.awt.Checkbox;
import java.awt.CheckboxMenuItem;
import java.awt.Choice;
import java.awt.Dialog;
import java.awt.Dimension;
import java.awt.EventQueue;
import java.awt.FileDialog;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Frame;
import java.awt.Image;
import java.awt.Label;
import java.awt.List;
import java.awt.Menu;
import java.awt.MenuBar;
import java.awt.MenuItem;
import java.awt.Panel;
import java.awt.PopupMenu;
import java.awt.PrintJob;
import java.awt.ScrollPane;
import java.awt.Scrollbar;
import java.awt.TextArea;
import java.awt.TextField;
import java.awt.Toolkit;
import java.awt.Window;
import java.awt.datatransfer.Clipboard;
import java.awt.image.ColorModel;
import java.awt.image.DirectColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.peer.ButtonPeer;
import java.awt.peer.CanvasPeer;
import java.awt.peer.CheckboxMenuItemPeer;
import java.awt.peer.CheckboxPeer;
import java.awt.peer.ChoicePeer;
import java.awt.peer.DialogPeer;
import java.awt.peer.FileDialogPeer;
import java.awt.peer.FontPeer;
import java.awt.peer.FramePeer;
import java.awt.peer.LabelPeer;
import java.awt.peer.ListPeer;
import java.awt.peer.MenuBarPeer;
import java.awt.peer.MenuItemPeer;
import java.awt.peer.MenuPeer;
import java.awt.peer.PanelPeer;
import java.awt.peer.PopupMenuPeer;
import java.awt.peer.ScrollPanePeer;
import java.awt.peer.ScrollbarPeer;
import java.awt.peer.TextAreaPeer;
import java.awt.peer.TextFieldPeer;
import java.awt.peer.WindowPeer;
import java.net.URL;
import java.util.Properties;
import sun.awt.image.URLImageSource;

/**
 * The toolkit of the plug-in's AWT: it starts the native side, makes the peers of components,
 * owns the system event queue and hands the browser's applet events to the applet manager.
 */
public class XrwToolkit extends Toolkit {
    /** The screen's pixels: 5-6-5. */
    private static final ColorModel SCREEN_MODEL = new DirectColorModel(16, 0xF800, 0x07E0, 0x001F);
    private static SystemEventHandler systemEvents;

    private final XrwEvtQ queue;

    public XrwToolkit() {
        start();
        queue = new XrwEvtQ(this);
    }

    /** Where the applet events (APPLET_NEW to APPLET_SIZE) go: the applet manager. */
    public static void setSystemEventHandler(SystemEventHandler handler) {
        systemEvents = handler;
    }

    XrwEvtQ eventQueue() {
        return queue;
    }

    protected EventQueue getSystemEventQueueImpl() {
        return queue;
    }

    /** An event from the browser's side: applet events to the applet manager, low memory to gc. */
    void systemEvent(int id, int x, int y, int data1) {
        if (id == XrwEvtQ.LOW_MEMORY) {
            System.gc();
        } else if (id > XrwEvtQ.APPLET_EVENT_START && id < XrwEvtQ.APPLET_EVENT_END) {
            SystemEventHandler handler = systemEvents;
            if (handler != null) {
                handler.systemEvent(id, x, y, data1);
            }
        }
    }

    /** The frame of an applet inside the browser window of that id. */
    public AppletFrmImpl createAppletFrame(Window target, int browserWindow, int width, int height,
            int keyBinding) {
        return new AppletFrmImpl(this, target, browserWindow, width, height, keyBinding);
    }

    protected CanvasPeer createCanvas(Canvas target) {
        return new CanvasImpl(this, target);
    }

    protected PanelPeer createPanel(Panel target) {
        return new PnlImpl(this, target);
    }

    protected WindowPeer createWindow(Window target) {
        return WndImpl.bare(this, target);
    }

    protected FramePeer createFrame(Frame target) {
        return new FrmImpl(this, target);
    }

    protected DialogPeer createDialog(Dialog target) {
        return new DlgImpl(this, target);
    }

    protected ButtonPeer createButton(Button target) {
        return new BtImpl(this, target);
    }

    protected TextFieldPeer createTextField(TextField target) {
        return new TFImpl(this, target);
    }

    protected LabelPeer createLabel(Label target) {
        return new LblImpl(this, target);
    }

    protected ListPeer createList(List target) {
        return new ListImpl(this, target);
    }

    protected CheckboxPeer createCheckbox(Checkbox target) {
        return new CbxImpl(this, target);
    }

    protected ScrollbarPeer createScrollbar(Scrollbar target) {
        return new SBImpl(this, target);
    }

    protected ScrollPanePeer createScrollPane(ScrollPane target) {
        return new SPImpl(this, target);
    }

    protected TextAreaPeer createTextArea(TextArea target) {
        return new TAImpl(this, target);
    }

    protected ChoicePeer createChoice(Choice target) {
        return new ChoiceImpl(this, target);
    }

    protected MenuBarPeer createMenuBar(MenuBar target) {
        return new MBImpl(this, target);
    }

    protected MenuPeer createMenu(Menu target) {
        return new MenuImpl(this, target);
    }

    protected PopupMenuPeer createPopupMenu(PopupMenu target) {
        return new PMenuImpl(this, target);
    }

    protected MenuItemPeer createMenuItem(MenuItem target) {
        return new MItemImpl(this, target);
    }

    protected CheckboxMenuItemPeer createCheckboxMenuItem(CheckboxMenuItem target) {
        return new CbMItemImpl(this, target);
    }

    protected FileDialogPeer createFileDialog(FileDialog target) {
        return new LWFDlgImpl(this, target);
    }

    protected FontPeer getFontPeer(String name, int style) {
        return new FontImpl(name, style);
    }

    public Dimension getScreenSize() {
        Dimension size = new Dimension();
        getScreenSize0(size);
        return size;
    }

    public native int getScreenResolution();

    public ColorModel getColorModel() {
        return SCREEN_MODEL;
    }

    public String[] getFontList() {
        return new String[] {"Dialog", "SansSerif", "Serif", "Monospaced", "DialogInput"};
    }

    public FontMetrics getFontMetrics(Font font) {
        return new FMImpl(font);
    }

    public void sync() {
    }

    public Image getImage(String file) {
        return new ImageImpl(new FileImageSource(file));
    }

    public Image getImage(URL url) {
        return new ImageImpl(new URLImageSource(url));
    }

    public boolean prepareImage(Image image, int width, int height, ImageObserver observer) {
        return XrwImage.prepare(image, width, height, observer);
    }

    public int checkImage(Image image, int width, int height, ImageObserver observer) {
        return XrwImage.check(image, width, height, observer);
    }

    public Image createImage(ImageProducer producer) {
        return new ImageImpl(producer);
    }

    public Image createImage(byte[] data, int offset, int length) {
        return new ImageImpl(new ByteArrayImageSource(data, offset, length));
    }

    /** A graphics context on the component's window. */
    java.awt.Graphics graphicsFor(CompImpl peer) {
        return new GImpl(peer);
    }

    /** An offscreen image with the component's colours. */
    Image createOffscreenImage(CompImpl peer, int width, int height) {
        return new OffImgImpl(peer, width, height);
    }

    public PrintJob getPrintJob(Frame frame, String title, Properties properties) {
        return null;
    }

    public Clipboard getSystemClipboard() {
        return null;
    }

    /** The size of the toolkit's default font, in pixels. */
    public native int getDefFontSize();

    public native void beep();

    private native void start();

    protected native void finalize();

    private native void getScreenSize0(Dimension size);
}
