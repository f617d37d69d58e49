package java.awt;

/** A plain container; its children flow in rows unless another layout is set. */
public class Panel extends Container {
    private static final long serialVersionUID = -2728009084054400034L;

    private static int nameCounter;

    public Panel() {
        this(new FlowLayout());
    }

    public Panel(LayoutManager layout) {
        setLayout(layout);
    }

    String constructComponentName() {
        synchronized (Panel.class) {
            return "panel" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createPanel(this);
            super.addNotify();
        }
    }
}
