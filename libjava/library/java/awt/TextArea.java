package java.awt;

import java.awt.peer.TextAreaPeer;

/** Several lines of editable text, with scroll bars as chosen. */
public class TextArea extends TextComponent {
    private static final long serialVersionUID = 3692302836626095722L;

    public static final int SCROLLBARS_BOTH = 0;
    public static final int SCROLLBARS_VERTICAL_ONLY = 1;
    public static final int SCROLLBARS_HORIZONTAL_ONLY = 2;
    public static final int SCROLLBARS_NONE = 3;

    private static int nameCounter;

    int rows;
    int columns;
    private int scrollbarVisibility;

    public TextArea() {
        this("", 0, 0, SCROLLBARS_BOTH);
    }

    public TextArea(String text) {
        this(text, 0, 0, SCROLLBARS_BOTH);
    }

    public TextArea(int rows, int columns) {
        this("", rows, columns, SCROLLBARS_BOTH);
    }

    public TextArea(String text, int rows, int columns) {
        this(text, rows, columns, SCROLLBARS_BOTH);
    }

    public TextArea(String text, int rows, int columns, int scrollbars) {
        super(text);
        this.rows = Math.max(rows, 0);
        this.columns = Math.max(columns, 0);
        this.scrollbarVisibility = (scrollbars >= SCROLLBARS_BOTH && scrollbars <= SCROLLBARS_NONE)
            ? scrollbars
            : SCROLLBARS_BOTH;
    }

    String constructComponentName() {
        synchronized (TextArea.class) {
            return "text" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createTextArea(this);
            super.addNotify();
        }
    }

    public void insert(String str, int pos) {
        insertText(str, pos);
    }

    /** @deprecated Use insert. */
    public synchronized void insertText(String str, int pos) {
        TextAreaPeer peer = (TextAreaPeer) this.peer;
        if (peer != null) {
            peer.insert(str, pos);
        } else {
            String t = text;
            pos = Math.max(0, Math.min(pos, t.length()));
            text = t.substring(0, pos) + str + t.substring(pos);
        }
    }

    public void append(String str) {
        appendText(str);
    }

    /** @deprecated Use append. */
    public synchronized void appendText(String str) {
        insertText(str, getText().length());
    }

    public void replaceRange(String str, int start, int end) {
        replaceText(str, start, end);
    }

    /** @deprecated Use replaceRange. */
    public synchronized void replaceText(String str, int start, int end) {
        TextAreaPeer peer = (TextAreaPeer) this.peer;
        if (peer != null) {
            peer.replaceRange(str, start, end);
        } else {
            String t = text;
            start = Math.max(0, Math.min(start, t.length()));
            end = Math.max(start, Math.min(end, t.length()));
            text = t.substring(0, start) + str + t.substring(end);
        }
    }

    public int getRows() {
        return rows;
    }

    public void setRows(int rows) {
        if (rows < 0)
            throw new IllegalArgumentException("rows less than zero.");
        if (rows != this.rows) {
            this.rows = rows;
            invalidate();
        }
    }

    public int getColumns() {
        return columns;
    }

    public void setColumns(int columns) {
        if (columns < 0)
            throw new IllegalArgumentException("columns less than zero.");
        if (columns != this.columns) {
            this.columns = columns;
            invalidate();
        }
    }

    public int getScrollbarVisibility() {
        return scrollbarVisibility;
    }

    public Dimension getPreferredSize(int rows, int columns) {
        return preferredSize(rows, columns);
    }

    /** @deprecated Use getPreferredSize. */
    public Dimension preferredSize(int rows, int columns) {
        synchronized (getTreeLock()) {
            TextAreaPeer peer = (TextAreaPeer) this.peer;
            return peer != null ? peer.getPreferredSize(rows, columns) : super.preferredSize();
        }
    }

    /** @deprecated Use getPreferredSize. */
    public Dimension preferredSize() {
        synchronized (getTreeLock()) {
            return rows > 0 && columns > 0 ? preferredSize(rows, columns)
                                           : super.preferredSize();
        }
    }

    public Dimension getMinimumSize(int rows, int columns) {
        return minimumSize(rows, columns);
    }

    /** @deprecated Use getMinimumSize. */
    public Dimension minimumSize(int rows, int columns) {
        synchronized (getTreeLock()) {
            TextAreaPeer peer = (TextAreaPeer) this.peer;
            return peer != null ? peer.getMinimumSize(rows, columns) : super.minimumSize();
        }
    }

    /** @deprecated Use getMinimumSize. */
    public Dimension minimumSize() {
        synchronized (getTreeLock()) {
            return rows > 0 && columns > 0 ? minimumSize(rows, columns) : super.minimumSize();
        }
    }

    protected String paramString() {
        String sbVisStr;
        switch (scrollbarVisibility) {
        case SCROLLBARS_VERTICAL_ONLY:
            sbVisStr = "vertical-only";
            break;
        case SCROLLBARS_HORIZONTAL_ONLY:
            sbVisStr = "horizontal-only";
            break;
        case SCROLLBARS_NONE:
            sbVisStr = "none";
            break;
        default:
            sbVisStr = "both";
        }
        return super.paramString() + ",rows=" + rows + ",columns=" + columns
            + ",scrollbarVisibility=" + sbVisStr;
    }
}
