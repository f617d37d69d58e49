package java.awt.peer;

import java.awt.*;

/** A container's native side: its insets and the bracket around a validation. */
public interface ContainerPeer extends ComponentPeer {
    Insets getInsets();
    void beginValidate();
    void endValidate();
    Insets insets();
}
