package java.awt;

import java.awt.peer.FileDialogPeer;
import java.io.FilenameFilter;

/** A modal dialog in which the user chooses a file to load or to save. */
public class FileDialog extends Dialog {
    private static final long serialVersionUID = 5035145889651310422L;

    public static final int LOAD = 0;
    public static final int SAVE = 1;

    private static int nameCounter;

    int mode;
    String dir;
    String file;
    FilenameFilter filter;

    public FileDialog(Frame parent) {
        this(parent, "", LOAD);
    }

    public FileDialog(Frame parent, String title) {
        this(parent, title, LOAD);
    }

    public FileDialog(Frame parent, String title, int mode) {
        super(parent, title, true);
        setMode(mode);
    }

    String constructComponentName() {
        synchronized (FileDialog.class) {
            return "filedlg" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createFileDialog(this);
            super.addNotify();
        }
    }

    public int getMode() {
        return mode;
    }

    public void setMode(int mode) {
        if (mode != LOAD && mode != SAVE)
            throw new IllegalArgumentException("illegal file dialog mode");
        this.mode = mode;
    }

    public String getDirectory() {
        return dir;
    }

    public synchronized void setDirectory(String dir) {
        this.dir = dir;
        FileDialogPeer peer = (FileDialogPeer) this.peer;
        if (peer != null)
            peer.setDirectory(dir);
    }

    public String getFile() {
        return file;
    }

    public synchronized void setFile(String file) {
        this.file = file;
        FileDialogPeer peer = (FileDialogPeer) this.peer;
        if (peer != null)
            peer.setFile(file);
    }

    public FilenameFilter getFilenameFilter() {
        return filter;
    }

    public synchronized void setFilenameFilter(FilenameFilter filter) {
        this.filter = filter;
        FileDialogPeer peer = (FileDialogPeer) this.peer;
        if (peer != null)
            peer.setFilenameFilter(filter);
    }

    protected String paramString() {
        String str = super.paramString();
        if (dir != null)
            str += ",dir= " + dir;
        return str + (mode == LOAD ? ",load" : ",save");
    }
}
