package java.awt.peer;

// Only for compiling EmbeddedFrame; it is never loaded.
public interface ComponentPeer {
}
