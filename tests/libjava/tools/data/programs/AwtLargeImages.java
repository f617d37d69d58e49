import java.awt.Frame;
import java.awt.Image;
import java.awt.MediaTracker;
import java.awt.Toolkit;
import java.awt.image.PixelGrabber;

/**
 * An image larger than the heap that the applets' machine has: a GIF whose screen is 600 x 600
 * (1.4 MB of pixels as ints) loads in a heap of 1 MB, and its pixels can be grabbed. With "full"
 * the heap is then filled: an image that cannot be made ends in an error that its tracker sees,
 * and once there is room again the next one loads.
 */
public class AwtLargeImages {
    /** A red pixel and a transparent one at the top left of a screen of 600 x 600. */
    static final String GIF = "474946383961" + "5802" + "5802" + "80" + "00" + "00"
            + "ff0000" + "0000ff" + "21f904" + "01" + "0000" + "01" + "00"
            + "2c" + "0000" + "0000" + "0200" + "0100" + "00" + "02" + "02440a" + "00" + "3b";

    static final long LONGEST_WAIT_MS = 20000;
    static Frame frame;

    static byte[] bytes(String hex) {
        byte[] out = new byte[hex.length() / 2];
        for (int i = 0; i < out.length; i++)
            out[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
        return out;
    }

    static Image load(String what) throws InterruptedException {
        Image image = Toolkit.getDefaultToolkit().createImage(bytes(GIF));
        MediaTracker tracker = new MediaTracker(frame);
        tracker.addImage(image, 0);
        // Bounded, so that an image whose production never ends shows as not done.
        tracker.waitForAll(LONGEST_WAIT_MS);
        System.out.println(what + ": done " + tracker.checkAll() + ", error "
                + tracker.isErrorAny() + ", " + image.getWidth(null) + " x "
                + image.getHeight(null));
        return image;
    }

    static void grab(Image image, int x, int y) throws InterruptedException {
        int[] pixel = new int[1];
        PixelGrabber grabber = new PixelGrabber(image, x, y, 1, 1, pixel, 0, 1);
        System.out.println("pixel " + x + " " + y + ": grabbed " + grabber.grabPixels()
                + ", alpha " + (pixel[0] >>> 24));
    }

    /** Holds blocks of `ints` ints until the heap has no room for another. */
    static Object[] fill(Object[] held, int ints) {
        try {
            for (;;)
                held = new Object[] {new int[ints], held};
        } catch (OutOfMemoryError e) {
            return held;
        }
    }

    public static void main(String[] args) throws InterruptedException {
        frame = new Frame("Large images");
        Image image = load("in a small heap");
        grab(image, 0, 0);
        grab(image, 1, 0);
        grab(image, 599, 599);
        if (args.length > 0 && args[0].equals("full")) {
            Object[] held = fill(null, 16384);
            held = fill(held, 1024);
            // Room for a few small objects, none for a band of pixels.
            for (int i = 0; i < 4 && held != null; i++)
                held = (Object[]) held[1];
            load("in a full heap");
            held = null;
            System.gc();
            load("with room again");
        }
        System.exit(0);
    }
}
