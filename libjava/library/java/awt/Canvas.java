package java.awt;

/** A blank area that a program draws on by overriding paint. */
public class Canvas extends Component {
    private static final long serialVersionUID = -2284879212465893870L;

    private static int nameCounter;

    public Canvas() {
    }

    String constructComponentName() {
        synchronized (Canvas.class) {
            return "canvas" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createCanvas(this);
            super.addNotify();
        }
    }

    /** Fills the canvas with its background; programs override this. */
    public void paint(Graphics g) {
        fillBackground(g);
    }
}
