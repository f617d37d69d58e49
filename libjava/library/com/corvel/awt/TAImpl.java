package com.corvel.awt;

import java.awt.Dimension;
import java.awt.TextArea;
import java.awt.peer.TextAreaPeer;

/** The peer of a text area: lines of text that do not wrap, with the scroll bars asked for. */
public class TAImpl extends TCImpl implements TextAreaPeer {
    TAImpl(XrwToolkit toolkit, TextArea target) {
        super(toolkit, target);
        create(target.getText(), target.getScrollbarVisibility(), target.isEditable(), parent,
                position(), siblingPeer(), target.isVisible(), target.isEnabled(),
                target.getLocation().x, target.getLocation().y, target.getSize().width,
                target.getSize().height, rgbOf(target.getForeground(), 0),
                rgbOf(target.getBackground(), getDefBk()), udata);
        created();
    }

    private native void create(String text, int scrollBars, boolean editable, ContImpl parent,
            int position, CompImpl sibling, boolean visible, boolean enabled, int x, int y,
            int width, int height, int foreground, int background, int keyBinding);

    /** The background of an area whose component has none. */
    private native int getDefBk();

    public native void insert(String text, int position);

    public native void replaceRange(String text, int start, int end);

    private native void getPref0(Dimension size, int rows, int columns);

    private native void getMin0(Dimension size, int rows, int columns);

    public Dimension getPreferredSize(int rows, int columns) {
        Dimension size = new Dimension();
        getPref0(size, rows, columns);
        return size;
    }

    public Dimension getMinimumSize(int rows, int columns) {
        Dimension size = new Dimension();
        getMin0(size, rows, columns);
        return size;
    }

    public void insertText(String text, int position) {
        insert(text, position);
    }

    public void replaceText(String text, int start, int end) {
        replaceRange(text, start, end);
    }

    public Dimension preferredSize(int rows, int columns) {
        return getPreferredSize(rows, columns);
    }

    public Dimension minimumSize(int rows, int columns) {
        return getMinimumSize(rows, columns);
    }
}
