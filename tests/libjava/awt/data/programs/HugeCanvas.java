import com.corvel.awt.AppletFrame;
import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Frame;

/**
 * An applet frame in the browser window of the id given holding a blue canvas, and a frame that
 * cannot be resized; once shown, both are sized to 200000 x 200000, and the sizes that Java then
 * reads back are printed before "ready".
 */
public class HugeCanvas {
    public static void main(String[] args) throws InterruptedException {
        AppletFrame applet = new AppletFrame(Integer.parseInt(args[0]), 240, 200, 0);
        applet.setLayout(null);
        Canvas canvas = new Canvas();
        canvas.setBackground(Color.blue);
        applet.add(canvas);
        canvas.setBounds(0, 0, 100, 100);
        applet.addNotify();
        applet.show();
        applet.validate();
        canvas.setSize(200000, 200000);
        Frame frame = new Frame("Huge frame");
        frame.setResizable(false);
        frame.setBounds(0, 0, 100, 80);
        frame.show();
        frame.setSize(200000, 200000);
        Dimension c = canvas.getSize();
        Dimension f = frame.getSize();
        System.out.println("canvas " + c.width + " " + c.height);
        System.out.println("frame " + f.width + " " + f.height);
        System.out.println("ready");
        synchronized (HugeCanvas.class) {
            HugeCanvas.class.wait();
        }
    }
}
