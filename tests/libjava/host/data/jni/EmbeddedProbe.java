// A frame of the library's kind, made without a constructor, on which the test calls setPeer.
public class EmbeddedProbe extends sun.awt.EmbeddedFrame {
}
