package java.awt.event;

/** A KeyListener whose methods do nothing, to be extended. */
public abstract class KeyAdapter implements KeyListener {
    public void keyTyped(KeyEvent e) {
    }

    public void keyPressed(KeyEvent e) {
    }

    public void keyReleased(KeyEvent e) {
    }
}
