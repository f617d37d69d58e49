package java.awt;

import java.awt.peer.LabelPeer;

/** One line of text that the user cannot edit, placed left, centred or right. */
public class Label extends Component {
    private static final long serialVersionUID = 3094126758329070636L;

    public static final int LEFT = 0;
    public static final int CENTER = 1;
    public static final int RIGHT = 2;

    private static int nameCounter;

    String text;
    int alignment = LEFT;

    public Label() {
        this("", LEFT);
    }

    public Label(String text) {
        this(text, LEFT);
    }

    public Label(String text, int alignment) {
        this.text = text;
        setAlignment(alignment);
    }

    String constructComponentName() {
        synchronized (Label.class) {
            return "label" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createLabel(this);
            super.addNotify();
        }
    }

    public int getAlignment() {
        return alignment;
    }

    public synchronized void setAlignment(int alignment) {
        switch (alignment) {
        case LEFT:
        case CENTER:
        case RIGHT:
            this.alignment = alignment;
            LabelPeer peer = (LabelPeer) this.peer;
            if (peer != null)
                peer.setAlignment(alignment);
            return;
        default:
            throw new IllegalArgumentException("improper alignment: " + alignment);
        }
    }

    public String getText() {
        return text;
    }

    public synchronized void setText(String text) {
        if (text == this.text || (text != null && text.equals(this.text)))
            return;
        this.text = text;
        LabelPeer peer = (LabelPeer) this.peer;
        if (peer != null)
            peer.setText(text);
        invalidate();
    }

    protected String paramString() {
        String align;
        switch (alignment) {
        case CENTER:
            align = "center";
            break;
        case RIGHT:
            align = "right";
            break;
        default:
            align = "left";
        }
        return super.paramString() + ",align=" + align + ",text=" + text;
    }
}
