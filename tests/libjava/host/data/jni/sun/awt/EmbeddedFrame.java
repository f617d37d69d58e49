package sun.awt;

// The class library's frame for an applet inside a page; its setPeer native is bound through JNI.
public class EmbeddedFrame {
    public native void setPeer(java.awt.peer.ComponentPeer peer);
}
