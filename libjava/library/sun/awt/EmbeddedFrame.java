package sun.awt;

import java.awt.Frame;
import java.awt.peer.ComponentPeer;

/** A frame that lives inside a window of another program, such as an applet's in the page. */
public abstract class EmbeddedFrame extends Frame {
    protected EmbeddedFrame() {
    }

    /** Gives the frame the peer of the window it lives in; bound through JNI. */
    protected native void setPeer(ComponentPeer p);
}
