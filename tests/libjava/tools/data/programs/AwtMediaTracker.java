import java.awt.Canvas;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.MediaTracker;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.util.Hashtable;

/** A media tracker follows images that load, fail or never end, by id and all together. */
public class AwtMediaTracker {
    static class Picture extends Image {
        final String name;

        Picture(String name) {
            this.name = name;
        }

        public int getWidth(ImageObserver o) {
            return -1;
        }

        public int getHeight(ImageObserver o) {
            return -1;
        }

        public ImageProducer getSource() {
            return null;
        }

        public Graphics getGraphics() {
            return null;
        }

        public Object getProperty(String name, ImageObserver o) {
            return UndefinedProperty;
        }

        public void flush() {
        }

        public String toString() {
            return name;
        }
    }

    /** A component whose images load on a thread of their own: "bad" fails, "slow" never ends. */
    static class Loader extends Canvas {
        final Hashtable flags = new Hashtable();

        public int checkImage(Image img, int w, int h, ImageObserver o) {
            Integer f = (Integer) flags.get(img);
            return f == null ? 0 : f.intValue();
        }

        public boolean prepareImage(final Image img, int w, int h, final ImageObserver o) {
            final String name = img.toString();
            if (name.equals("slow"))
                return false;
            new Thread() {
                public void run() {
                    int f = name.equals("bad") ? ImageObserver.ERROR | ImageObserver.ABORT
                                               : ImageObserver.WIDTH | ImageObserver.HEIGHT
                                                     | ImageObserver.ALLBITS;
                    flags.put(img, new Integer(f));
                    o.imageUpdate(img, f, 0, 0, 1, 1);
                }
            }.start();
            return false;
        }
    }

    public static void main(String[] args) throws InterruptedException {
        Loader loader = new Loader();
        MediaTracker t = new MediaTracker(loader);
        Image first = new Picture("first"), bad = new Picture("bad"),
              second = new Picture("second"), slow = new Picture("slow");
        t.addImage(second, 1);
        t.addImage(first, 0);
        t.addImage(bad, 1);
        t.addImage(slow, 2);
        System.out.println("before: all " + t.checkAll() + " status " + t.statusAll(false)
                           + " errors " + t.isErrorAny());
        System.out.println("started id 0: " + t.checkID(0, true) + " status "
                           + t.statusID(0, false));
        t.waitForID(0);
        System.out.println("waited for 0: status " + t.statusID(0, false));
        System.out.println("wait for 1: " + t.waitForID(1, 0) + " status " + t.statusID(1, false)
                           + " error " + t.isErrorID(1) + " " + t.isErrorID(0));
        Object[] errors = t.getErrorsID(1);
        System.out.println("errors of 1: " + errors.length + " " + errors[0] + "; of 0: "
                           + t.getErrorsID(0));
        System.out.println("wait for 2 a while: " + t.waitForID(2, 20) + " status "
                           + t.statusID(2, false) + " all " + t.checkAll());
        t.removeImage(slow);
        t.waitForAll();
        System.out.println("without the slow one: all " + t.checkAll() + " status " + t.statusAll(false) + " errors "
                           + t.getErrorsAny().length);
        t.removeImage(bad, 1);
        System.out.println("without the bad one: wait " + t.waitForAll(50) + " status "
                           + t.statusAll(false) + " errors " + t.isErrorAny());
    }
}
