package java.awt.image;

import java.util.Hashtable;
import java.util.Vector;

/**
 * A producer of an image from an array of pixels. It can animate: newPixels sends what changed
 * to every consumer, frame by frame, until setAnimated(false) ends the image.
 */
public class MemoryImageSource implements ImageProducer {
    int width;
    int height;
    ColorModel model;
    Object pixels;
    int pixeloffset;
    int pixelscan;
    Hashtable properties;
    Vector theConsumers = new Vector();
    boolean animating;
    boolean fullbuffers;

    public MemoryImageSource(int w, int h, ColorModel cm, byte[] pix, int off, int scan) {
        initialize(w, h, cm, pix, off, scan, null);
    }

    public MemoryImageSource(int w, int h, ColorModel cm, byte[] pix, int off, int scan,
                             Hashtable props) {
        initialize(w, h, cm, pix, off, scan, props);
    }

    public MemoryImageSource(int w, int h, ColorModel cm, int[] pix, int off, int scan) {
        initialize(w, h, cm, pix, off, scan, null);
    }

    public MemoryImageSource(int w, int h, ColorModel cm, int[] pix, int off, int scan,
                             Hashtable props) {
        initialize(w, h, cm, pix, off, scan, props);
    }

    public MemoryImageSource(int w, int h, int pix[], int off, int scan) {
        initialize(w, h, ColorModel.getRGBdefault(), pix, off, scan, null);
    }

    public MemoryImageSource(int w, int h, int pix[], int off, int scan, Hashtable props) {
        initialize(w, h, ColorModel.getRGBdefault(), pix, off, scan, props);
    }

    private void initialize(int w, int h, ColorModel cm, Object pix, int off, int scan,
                            Hashtable props) {
        width = w;
        height = h;
        model = cm;
        pixels = pix;
        pixeloffset = off;
        pixelscan = scan;
        properties = props != null ? props : new Hashtable();
    }

    /** Adds a consumer and sends it the whole image at once; a static image is then done. */
    public synchronized void addConsumer(ImageConsumer ic) {
        if (theConsumers.contains(ic))
            return;
        theConsumers.addElement(ic);
        try {
            initConsumer(ic);
            sendPixels(ic, 0, 0, width, height);
            if (isConsumer(ic)) {
                ic.imageComplete(animating ? ImageConsumer.SINGLEFRAMEDONE
                                           : ImageConsumer.STATICIMAGEDONE);
                // A static image has no more to send.
                if (!animating)
                    removeConsumer(ic);
            }
        } catch (RuntimeException e) {
            // Pixels that the array does not hold: the consumer learns of the failure.
            if (isConsumer(ic)) {
                ic.imageComplete(ImageConsumer.IMAGEERROR);
                removeConsumer(ic);
            }
        }
    }

    public synchronized boolean isConsumer(ImageConsumer ic) {
        return theConsumers.contains(ic);
    }

    public synchronized void removeConsumer(ImageConsumer ic) {
        theConsumers.removeElement(ic);
    }

    public void startProduction(ImageConsumer ic) {
        addConsumer(ic);
    }

    /** Ignored: the pixels always go top down and left to right. */
    public void requestTopDownLeftRightResend(ImageConsumer ic) {
    }

    public synchronized void setAnimated(boolean animated) {
        animating = animated;
        if (animating)
            return;
        ImageConsumer[] consumers = consumers();
        for (int i = 0; i < consumers.length; i++)
            consumers[i].imageComplete(ImageConsumer.STATICIMAGEDONE);
        theConsumers.removeAllElements();
    }

    public synchronized void setFullBufferUpdates(boolean fullbuffers) {
        if (this.fullbuffers == fullbuffers)
            return;
        this.fullbuffers = fullbuffers;
        if (!animating)
            return;
        ImageConsumer[] consumers = consumers();
        for (int i = 0; i < consumers.length; i++)
            consumers[i].setHints(fullbuffers ? (ImageConsumer.TOPDOWNLEFTRIGHT
                                                 | ImageConsumer.COMPLETESCANLINES)
                                              : ImageConsumer.RANDOMPIXELORDER);
    }

    public void newPixels() {
        newPixels(0, 0, width, height, true);
    }

    public synchronized void newPixels(int x, int y, int w, int h) {
        newPixels(x, y, w, h, true);
    }

    /**
     * Sends the rectangle, brought within the image (the whole image with full-buffer updates),
     * to every consumer of an animation, and ends the frame when framenotify asks.
     */
    public synchronized void newPixels(int x, int y, int w, int h, boolean framenotify) {
        if (!animating)
            return;
        if (fullbuffers) {
            x = 0;
            y = 0;
            w = width;
            h = height;
        } else {
            if (x < 0) {
                w += x;
                x = 0;
            }
            if (x + w > width)
                w = width - x;
            if (y < 0) {
                h += y;
                y = 0;
            }
            if (y + h > height)
                h = height - y;
        }
        if ((w <= 0 || h <= 0) && !framenotify)
            return;
        ImageConsumer[] consumers = consumers();
        for (int i = 0; i < consumers.length; i++) {
            ImageConsumer ic = consumers[i];
            if (w > 0 && h > 0)
                sendPixels(ic, x, y, w, h);
            if (framenotify && isConsumer(ic))
                ic.imageComplete(ImageConsumer.SINGLEFRAMEDONE);
        }
    }

    public synchronized void newPixels(byte[] newpix, ColorModel newmodel, int offset,
                                       int scansize) {
        pixels = newpix;
        model = newmodel;
        pixeloffset = offset;
        pixelscan = scansize;
        newPixels();
    }

    public synchronized void newPixels(int[] newpix, ColorModel newmodel, int offset,
                                       int scansize) {
        pixels = newpix;
        model = newmodel;
        pixeloffset = offset;
        pixelscan = scansize;
        newPixels();
    }

    /** The consumers now, so that one that leaves while being sent to breaks nothing. */
    private ImageConsumer[] consumers() {
        ImageConsumer[] list = new ImageConsumer[theConsumers.size()];
        theConsumers.copyInto(list);
        return list;
    }

    private void initConsumer(ImageConsumer ic) {
        if (isConsumer(ic))
            ic.setDimensions(width, height);
        if (isConsumer(ic))
            ic.setProperties(properties);
        if (isConsumer(ic))
            ic.setColorModel(model);
        if (isConsumer(ic)) {
            int hints;
            if (!animating)
                hints = ImageConsumer.TOPDOWNLEFTRIGHT | ImageConsumer.COMPLETESCANLINES
                    | ImageConsumer.SINGLEPASS | ImageConsumer.SINGLEFRAME;
            else if (fullbuffers)
                hints = ImageConsumer.TOPDOWNLEFTRIGHT | ImageConsumer.COMPLETESCANLINES;
            else
                hints = ImageConsumer.RANDOMPIXELORDER;
            ic.setHints(hints);
        }
    }

    private void sendPixels(ImageConsumer ic, int x, int y, int w, int h) {
        int off = pixeloffset + pixelscan * y + x;
        if (!isConsumer(ic))
            return;
        if (pixels instanceof byte[])
            ic.setPixels(x, y, w, h, model, (byte[]) pixels, off, pixelscan);
        else
            ic.setPixels(x, y, w, h, model, (int[]) pixels, off, pixelscan);
    }
}
