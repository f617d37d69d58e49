package com.corvel.awt;

import java.awt.AWTEvent;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.FileDialog;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Insets;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;
import java.awt.event.PaintEvent;
import java.awt.event.WindowEvent;
import java.awt.peer.FileDialogPeer;
import java.io.File;
import java.io.FilenameFilter;

/**
 * The peer of a file dialog: a modal dialog whose window shows a chooser drawn by the peer
 * itself, with no controls of the platform. The folder is read through java.io.File, so the
 * security manager decides what may be listed; a folder that may not be read shows no entries.
 * Choosing ends the dialog with its directory and file set; cancelling, or the close box, with
 * no file.
 */
public class LWFDlgImpl extends DlgImpl implements FileDialogPeer {
    /** The size of a dialog whose program gave it none. */
    private static final int DEFAULT_WIDTH = 220;
    private static final int DEFAULT_HEIGHT = 240;
    private static final int DEFAULT_X = 10;
    private static final int DEFAULT_Y = 20;

    private final LWFileDialog chooser;

    LWFDlgImpl(XrwToolkit toolkit, FileDialog target) {
        super(toolkit, sized(target));
        chooser = new LWFileDialog(target);
    }

    private static FileDialog sized(FileDialog target) {
        Dimension size = target.getSize();
        if (size.width <= 0 || size.height <= 0) {
            target.setBounds(DEFAULT_X, DEFAULT_Y, DEFAULT_WIDTH, DEFAULT_HEIGHT);
        }
        return target;
    }

    public void setFile(String file) {
        chooser.setName(file);
        target.repaint();
    }

    public void setDirectory(String dir) {
        chooser.open(dir);
        target.repaint();
    }

    public void setFilenameFilter(FilenameFilter filter) {
        chooser.refresh();
        target.repaint();
    }

    public void handleEvent(AWTEvent event) {
        int id = event.getID();
        if (id == PaintEvent.PAINT || id == PaintEvent.UPDATE) {
            Graphics g = getGraphics();
            try {
                chooser.paint(g);
            } finally {
                g.dispose();
            }
            return;
        }
        boolean changed = false;
        if (id == MouseEvent.MOUSE_PRESSED) {
            MouseEvent mouse = (MouseEvent) event;
            changed = chooser.tap(mouse.getX(), mouse.getY());
        } else if (id == KeyEvent.KEY_PRESSED) {
            changed = chooser.key(((KeyEvent) event).getKeyCode());
        } else if (id == KeyEvent.KEY_TYPED) {
            changed = chooser.type(((KeyEvent) event).getKeyChar());
        } else if (id == WindowEvent.WINDOW_CLOSING) {
            chooser.finish(false);
        }
        if (changed) {
            target.repaint();
        }
    }

    /**
     * The chooser: the folder's entries (the parent first, then folders, then files, each group
     * in alphabetical order), the folder's name, the name to choose, and the two buttons. It
     * lays itself out in the dialog's window inside its insets, one row of text for each line.
     */
    static final class LWFileDialog {
        private static final int MARGIN = 4;
        private static final int ROW_PADDING = 4;
        private static final int BUTTON_GAP = 6;
        private static final String PARENT = "..";
        private static final String CANCEL = "Cancel";
        private static final String OPEN = "Open";
        private static final String SAVE = "Save";
        private static final String NAME_LABEL = "Name: ";
        private static final String UNREADABLE = "(cannot be read)";
        private static final Color PAPER = Color.white;
        private static final Color INK = Color.black;
        private static final Color FACE = new Color(0xC0C0C0);
        private static final Color CHOSEN = new Color(0x000080);

        private final FileDialog dialog;
        private String directory = "";
        /** The entries shown, and which of them are folders. */
        private String[] entries = new String[0];
        private boolean[] folders = new boolean[0];
        private boolean readable = true;
        private int selected = -1;
        private int top;
        private String name = "";

        LWFileDialog(FileDialog dialog) {
            this.dialog = dialog;
            String file = dialog.getFile();
            name = file == null ? "" : file;
            open(dialog.getDirectory());
        }

        void setName(String file) {
            name = file == null ? "" : file;
        }

        /** Shows that folder; none is the program's working folder. */
        void open(String dir) {
            if (dir == null || dir.length() == 0) {
                dir = workingFolder();
            }
            directory = dir;
            selected = -1;
            top = 0;
            refresh();
        }

        void refresh() {
            String[] names = null;
            readable = true;
            try {
                File folder = new File(directory);
                FilenameFilter filter = dialog.getFilenameFilter();
                names = filter == null ? folder.list() : folder.list(filter);
            } catch (SecurityException e) {
                names = null;
            }
            if (names == null) {
                readable = false;
                names = new String[0];
            }
            boolean hasParent = new File(directory).getParent() != null;
            int count = names.length + (hasParent ? 1 : 0);
            entries = new String[count];
            folders = new boolean[count];
            int next = 0;
            if (hasParent) {
                entries[next] = PARENT;
                folders[next++] = true;
            }
            boolean[] isFolder = new boolean[names.length];
            for (int i = 0; i < names.length; i++) {
                isFolder[i] = isFolder(new File(directory, names[i]));
            }
            for (int pass = 0; pass < 2; pass++) {
                int first = next;
                for (int i = 0; i < names.length; i++) {
                    if (isFolder[i] == (pass == 0)) {
                        entries[next] = names[i];
                        folders[next++] = pass == 0;
                    }
                }
                sort(entries, first, next);
            }
            if (selected >= count) {
                selected = -1;
            }
        }

        private static boolean isFolder(File file) {
            try {
                return file.isDirectory();
            } catch (SecurityException e) {
                return false;
            }
        }

        private static String workingFolder() {
            try {
                String dir = System.getProperty("user.dir");
                return dir == null ? File.separator : dir;
            } catch (SecurityException e) {
                return File.separator;
            }
        }

        private static void sort(String[] names, int from, int to) {
            for (int i = from + 1; i < to; i++) {
                String name = names[i];
                String key = name.toLowerCase();
                int j = i;
                while (j > from && names[j - 1].toLowerCase().compareTo(key) > 0) {
                    names[j] = names[j - 1];
                    j--;
                }
                names[j] = name;
            }
        }

        // Layout, from the dialog's size and the height of a row of its font.

        private int rowHeight(FontMetrics metrics) {
            return metrics.getHeight() + ROW_PADDING;
        }

        private FontMetrics metrics() {
            return dialog.getFontMetrics(dialog.getFont() != null ? dialog.getFont()
                                                                  : new java.awt.Font("Dialog",
                                                                          java.awt.Font.PLAIN,
                                                                          12));
        }

        private int left() {
            return dialog.getInsets().left + MARGIN;
        }

        private int right() {
            Insets insets = dialog.getInsets();
            return dialog.getSize().width - insets.right - MARGIN;
        }

        private int listTop() {
            return dialog.getInsets().top + MARGIN;
        }

        private int buttonsTop(int row) {
            Insets insets = dialog.getInsets();
            return dialog.getSize().height - insets.bottom - MARGIN - row;
        }

        private int nameTop(int row) {
            return buttonsTop(row) - MARGIN - row;
        }

        private int folderTop(int row) {
            return nameTop(row) - row;
        }

        private int visibleRows(int row) {
            return Math.max(1, (folderTop(row) - MARGIN - listTop()) / row);
        }

        private int buttonWidth() {
            return (right() - left() - BUTTON_GAP) / 2;
        }

        // Input. Each answers whether the chooser changed.

        boolean tap(int x, int y) {
            int row = rowHeight(metrics());
            if (y >= buttonsTop(row) && y < buttonsTop(row) + row) {
                if (x >= left() && x < left() + buttonWidth()) {
                    finish(true);
                } else if (x >= right() - buttonWidth() && x < right()) {
                    finish(false);
                }
                return false;
            }
            if (y >= listTop() && y < listTop() + visibleRows(row) * row) {
                int index = top + (y - listTop()) / row;
                if (index < entries.length) {
                    choose(index);
                    return true;
                }
            }
            return false;
        }

        boolean key(int code) {
            switch (code) {
            case KeyEvent.VK_UP:
                return select(selected <= 0 ? 0 : selected - 1);
            case KeyEvent.VK_DOWN:
                return select(Math.min(selected + 1, entries.length - 1));
            case KeyEvent.VK_ENTER:
                if (selected >= 0 && folders[selected]) {
                    choose(selected);
                    return true;
                }
                finish(true);
                return false;
            default:
                return false;
            }
        }

        boolean type(char c) {
            final char backspace = '\b';
            final char delete = 127;
            if (c == backspace || c == delete) {
                if (name.length() == 0) {
                    return false;
                }
                name = name.substring(0, name.length() - 1);
                return true;
            }
            if (c < ' ' || c == File.separatorChar || c == '/') {
                return false;
            }
            name = name + c;
            return true;
        }

        /** A folder is entered; a file gives its name. */
        private void choose(int index) {
            if (!folders[index]) {
                selected = index;
                name = entries[index];
                return;
            }
            if (entries[index].equals(PARENT)) {
                String parent = new File(directory).getParent();
                open(parent == null ? directory : parent);
            } else {
                open(new File(directory, entries[index]).getPath());
            }
        }

        private boolean select(int index) {
            if (index < 0 || index == selected) {
                return false;
            }
            selected = index;
            if (!folders[index]) {
                name = entries[index];
            }
            int rows = visibleRows(rowHeight(metrics()));
            if (selected < top) {
                top = selected;
            } else if (selected >= top + rows) {
                top = selected - rows + 1;
            }
            return true;
        }

        /** Ends the dialog: with the folder and the name when chosen and there is a name. */
        void finish(boolean chosen) {
            if (chosen && name.length() == 0) {
                return;
            }
            if (chosen) {
                String folder = directory.endsWith(File.separator) ? directory
                                                                   : directory + File.separator;
                dialog.setDirectory(folder);
                dialog.setFile(name);
            } else {
                dialog.setFile(null);
            }
            dialog.setVisible(false);
        }

        // Painting.

        void paint(Graphics g) {
            FontMetrics metrics = metrics();
            g.setFont(metrics.getFont());
            int row = rowHeight(metrics);
            int ascent = metrics.getAscent() + ROW_PADDING / 2;
            Dimension size = dialog.getSize();
            Insets insets = dialog.getInsets();
            g.setColor(FACE);
            g.fillRect(insets.left, insets.top, size.width - insets.left - insets.right,
                    size.height - insets.top - insets.bottom);
            int x = left();
            int width = right() - x;
            int listY = listTop();
            int rows = visibleRows(row);
            g.setColor(PAPER);
            g.fillRect(x, listY, width, rows * row);
            g.setColor(INK);
            g.drawRect(x, listY, width - 1, rows * row - 1);
            // The note takes the row after the entries: the parent's, when there is one.
            if (!readable && entries.length < rows) {
                g.drawString(UNREADABLE, x + MARGIN, listY + entries.length * row + ascent);
            }
            for (int i = 0; i < rows && top + i < entries.length; i++) {
                int index = top + i;
                int y = listY + i * row;
                if (index == selected) {
                    g.setColor(CHOSEN);
                    g.fillRect(x + 1, y + 1, width - 2, row - 2);
                    g.setColor(PAPER);
                } else {
                    g.setColor(INK);
                }
                String text = folders[index] && !entries[index].equals(PARENT)
                        ? entries[index] + File.separator : entries[index];
                g.drawString(text, x + MARGIN, y + ascent);
            }
            g.setColor(INK);
            g.drawString(directory, x, folderTop(row) + ascent);
            int nameY = nameTop(row);
            g.drawString(NAME_LABEL, x, nameY + ascent);
            int field = x + metrics.stringWidth(NAME_LABEL);
            g.setColor(PAPER);
            g.fillRect(field, nameY, right() - field, row);
            g.setColor(INK);
            g.drawRect(field, nameY, right() - field - 1, row - 1);
            g.drawString(name, field + MARGIN, nameY + ascent);
            int caret = field + MARGIN + metrics.stringWidth(name);
            g.drawLine(caret, nameY + 2, caret, nameY + row - 3);
            String action = dialog.getMode() == FileDialog.SAVE ? SAVE : OPEN;
            paintButton(g, metrics, action, x, buttonsTop(row), buttonWidth(), row);
            paintButton(g, metrics, CANCEL, right() - buttonWidth(), buttonsTop(row),
                    buttonWidth(), row);
        }

        private static void paintButton(Graphics g, FontMetrics metrics, String label, int x,
                int y, int width, int height) {
            g.setColor(FACE);
            g.fill3DRect(x, y, width, height, true);
            g.setColor(INK);
            g.drawString(label, x + (width - metrics.stringWidth(label)) / 2,
                    y + metrics.getAscent() + ROW_PADDING / 2);
        }
    }
}
