import com.corvel.awt.StdFrame;
import java.awt.Canvas;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;

/**
 * An applet's frame of its own, made with the key-binding id given, holding one canvas; prints
 * the key code and character of each key pressed on the canvas until it has heard one.
 */
public class StandardFrameKeys extends KeyAdapter {
    private String heard;

    public synchronized void keyPressed(KeyEvent e) {
        heard = "pressed " + e.getKeyCode() + " " + (int) e.getKeyChar();
        notifyAll();
    }

    public static void main(String[] args) throws InterruptedException {
        StandardFrameKeys listener = new StandardFrameKeys();
        StdFrame frame = new StdFrame(Integer.parseInt(args[1]));
        frame.setTitle("Keys");
        Canvas canvas = new Canvas();
        canvas.addKeyListener(listener);
        frame.add("Center", canvas);
        frame.setBounds(0, 0, 200, 150);
        frame.show();
        System.out.println("ready");
        synchronized (listener) {
            while (listener.heard == null) {
                listener.wait();
            }
            System.out.println(listener.heard);
        }
        System.exit(0);
    }
}
