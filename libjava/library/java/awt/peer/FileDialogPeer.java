package java.awt.peer;

import java.awt.*;
import java.io.FilenameFilter;

/** A file dialog's native side. */
public interface FileDialogPeer extends DialogPeer {
    void setFile(String file);
    void setDirectory(String dir);
    void setFilenameFilter(FilenameFilter filter);
}
