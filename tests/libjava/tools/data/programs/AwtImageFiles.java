import com.corvel.awt.FileImageSource;
import com.corvel.awt.ImageImpl;
import java.awt.Image;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.image.PixelGrabber;
import java.net.URL;

/**
 * Images read from files and "file:" URLs by the plug-in's producers and the image content
 * handlers, an animation of two frames, and a file that is not there. The argument is the folder
 * of the images.
 */
public class AwtImageFiles {
    /** Collects the flags that an image reports, in order, until it ends. */
    static class Watcher implements ImageObserver {
        StringBuffer seen = new StringBuffer();
        boolean ended;

        public synchronized boolean imageUpdate(Image image, int how, int x, int y, int w, int h) {
            String[] names = {"FRAMEBITS", "ALLBITS", "ERROR"};
            int[] flags = {FRAMEBITS, ALLBITS, ERROR};
            for (int i = 0; i < flags.length; i++) {
                if ((how & flags[i]) != 0)
                    seen.append(seen.length() == 0 ? "" : " ").append(names[i]);
            }
            ended = (how & (ALLBITS | ERROR | ABORT)) != 0;
            notifyAll();
            return !ended;
        }

        synchronized String waitForEnd(Image image) throws InterruptedException {
            image.getWidth(this);
            while (!ended)
                wait();
            return seen.toString();
        }
    }

    static String firstPixel(ImageProducer source) throws InterruptedException {
        int[] pixel = new int[1];
        new PixelGrabber(source, 0, 0, 1, 1, pixel, 0, 1).grabPixels();
        return Integer.toHexString(pixel[0]);
    }

    static void show(String name, ImageProducer source) throws InterruptedException {
        Image image = new ImageImpl(source);
        String flags = new Watcher().waitForEnd(image);
        System.out.println(name + ": " + flags + ", " + image.getWidth(null) + " x "
                + image.getHeight(null) + ", first pixel " + firstPixel(source));
    }

    public static void main(String[] args) throws Exception {
        String folder = args[0];
        show("file jpeg", new FileImageSource(folder + "/grey128.jpg"));
        Object content = new URL("file:" + folder + "/red_and_clear.gif").getContent();
        System.out.println("gif content: " + content.getClass().getName());
        show("url gif", (ImageProducer) content);
        show("animation", new FileImageSource(folder + "/red_then_blue.gif"));
        Image missing = new ImageImpl(new FileImageSource(folder + "/missing.gif"));
        System.out.println("missing: " + new Watcher().waitForEnd(missing));
    }
}
