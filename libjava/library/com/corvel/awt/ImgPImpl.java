package com.corvel.awt;

import java.awt.Dimension;
import java.awt.Rectangle;
import java.awt.image.ColorModel;
import java.awt.image.DirectColorModel;
import java.awt.image.ImageConsumer;
import java.awt.image.ImageProducer;
import java.io.IOException;
import java.util.Vector;

/**
 * An image producer that decodes GIF and JPEG bytes with the browser's decoders. Each
 * production opens the bytes afresh (`open`), decodes them on a loader thread (ImgLdr) and
 * hands every frame to the consumers as 32-bit pixels. The decode state is in `id`, the record
 * of the browser's image context in `cache`; `sleepMs` receives how long a frame is shown.
 */
public abstract class ImgPImpl implements ImageProducer {
    // The colour models that getColorModel0 answers, as the natives name them.
    static final int CMODEL_32RGB = 0;
    static final int CMODEL_MASK_32RGB = 1;
    static final int CMODEL_32ARGB = 2;

    // What a decoding step reports, the browser's flags.
    private static final int STEP_SIZE_KNOWN = 0x01;
    private static final int STEP_FRAME_DONE = 0x08 | 0x10;
    private static final int STEP_COMPLETE = 0x20;
    private static final int STEP_FAILED = 0x80;
    /**
     * The most pixels handed to the consumers at once: a frame goes in bands of whole rows, so
     * that an image larger than the applet's heap still arrives (its pixels are kept natively).
     */
    private static final int BAND_PIXELS = 16384;
    /** How long a decoder that waits for a frame's time, with all bytes in, is left alone. */
    private static final int IDLE_WAIT_MS = 10;

    private static final ColorModel RGB = new DirectColorModel(24, 0xFF0000, 0xFF00, 0xFF);
    private static final ColorModel ARGB = ColorModel.getRGBdefault();

    // The natives read and set these three by name.
    int id;
    int cache;
    int sleepMs;

    private final Vector consumers = new Vector();
    /** The consumers that the running production has told the size: those that it serves. */
    private Vector served = new Vector();
    /** While a production is queued or running; a consumer that comes meanwhile waits for the next. */
    private boolean busy;

    /** The encoded bytes, opened for one production. */
    protected abstract ImageIS open() throws IOException;

    public synchronized void addConsumer(ImageConsumer consumer) {
        if (!consumers.contains(consumer))
            consumers.addElement(consumer);
    }

    public synchronized boolean isConsumer(ImageConsumer consumer) {
        return consumers.contains(consumer);
    }

    public synchronized void removeConsumer(ImageConsumer consumer) {
        consumers.removeElement(consumer);
    }

    public void startProduction(ImageConsumer consumer) {
        addConsumer(consumer);
        synchronized (this) {
            if (busy)
                return;
            busy = true;
        }
        ImgLdr.load(this);
    }

    /** The bytes are produced again from the start for every consumer. */
    public void requestTopDownLeftRightResend(ImageConsumer consumer) {
    }

    /** One production, on a loader thread: decodes until the image ends or nobody listens. */
    final void produce() {
        ImageIS input = null;
        try {
            synchronized (this) {
                served = new Vector();
                create();
            }
            input = open();
            decode(input);
        } catch (IOException e) {
            finish(ImageConsumer.IMAGEERROR);
        } catch (InterruptedException e) {
            finish(ImageConsumer.IMAGEABORTED);
        } catch (OutOfMemoryError e) {
            // The consumers hear of it and go, or they would wait, and be produced for, for ever.
            finish(ImageConsumer.IMAGEERROR);
        } finally {
            if (input != null)
                input.close();
            synchronized (this) {
                finalize();
            }
            again();
        }
    }

    /** Starts another production for the consumers that came while this one ran. */
    private void again() {
        synchronized (this) {
            busy = !consumers.isEmpty();
            if (!busy)
                return;
        }
        ImgLdr.load(this);
    }

    private void decode(ImageIS input) throws IOException, InterruptedException {
        Dimension size = null;
        ColorModel model = null;
        int frames = 0;
        while (hasConsumers()) {
            int step;
            synchronized (this) {
                step = progress0(input);
            }
            if ((step & STEP_FAILED) != 0) {
                finish(ImageConsumer.IMAGEERROR);
                return;
            }
            if (size == null && (step & STEP_SIZE_KNOWN) != 0) {
                size = new Dimension();
                synchronized (this) {
                    getDimensions0(size);
                    model = modelOf(getColorModel0());
                }
                announce(size, model);
            }
            boolean lastFrame = (step & STEP_COMPLETE) != 0 && frames == 0;
            if (((step & STEP_FRAME_DONE) != 0 || lastFrame) && size != null) {
                if (frames > 0)
                    finish(ImageConsumer.SINGLEFRAMEDONE);
                deliver(size, model);
                frames++;
            }
            if ((step & STEP_COMPLETE) != 0) {
                finish(frames > 1 ? ImageConsumer.SINGLEFRAMEDONE : ImageConsumer.STATICIMAGEDONE);
                if (frames > 1)
                    finish(ImageConsumer.STATICIMAGEDONE);
                return;
            }
            if ((step & STEP_FRAME_DONE) != 0 && sleepMs > 0)
                Thread.sleep(sleepMs);
            else if (step == 0 && input.atEnd())
                Thread.sleep(IDLE_WAIT_MS);
            else if (step == 0)
                input.fill();
        }
    }

    private static ColorModel modelOf(int kind) {
        return kind == CMODEL_32ARGB || kind == CMODEL_MASK_32RGB ? ARGB : RGB;
    }

    /** Whether anyone still listens: before the size is known, any consumer. */
    private synchronized boolean hasConsumers() {
        if (served.isEmpty())
            return !consumers.isEmpty();
        for (int i = 0; i < served.size(); i++) {
            if (consumers.contains(served.elementAt(i)))
                return true;
        }
        return false;
    }

    /** The consumers served that are still there; all of them before the size is known. */
    private synchronized ImageConsumer[] listeners() {
        Vector from = served.isEmpty() ? consumers : served;
        Vector present = new Vector();
        for (int i = 0; i < from.size(); i++) {
            if (consumers.contains(from.elementAt(i)))
                present.addElement(from.elementAt(i));
        }
        ImageConsumer[] all = new ImageConsumer[present.size()];
        present.copyInto(all);
        return all;
    }

    private void announce(Dimension size, ColorModel model) {
        ImageConsumer[] all;
        synchronized (this) {
            served = (Vector) consumers.clone();
            all = listeners();
        }
        for (int i = 0; i < all.length; i++) {
            all[i].setDimensions(size.width, size.height);
            all[i].setColorModel(model);
            all[i].setHints(ImageConsumer.TOPDOWNLEFTRIGHT | ImageConsumer.COMPLETESCANLINES);
        }
    }

    /** The whole frame, as the decoder has composed it. */
    private void deliver(Dimension size, ColorModel model) {
        // The browser's note of a step is shared by all images: another producer may have taken
        // it, so the frame is read whatever it answers.
        synchronized (this) {
            getUpdateRect0(new Rectangle());
        }
        if (size.width < 1 || size.height < 1)
            return;
        int rows = Math.max(1, Math.min(size.height, BAND_PIXELS / size.width));
        int[] pixels = new int[size.width * rows];
        for (int y = 0; y < size.height; y += rows) {
            int band = Math.min(rows, size.height - y);
            synchronized (this) {
                getPixels0(pixels, 0, y, size.width, band);
            }
            ImageConsumer[] all = listeners();
            for (int i = 0; i < all.length; i++)
                all[i].setPixels(0, y, size.width, band, model, pixels, 0, size.width);
        }
    }

    /** Ends the frame or the image for every consumer; an end that is not a frame's lets them go. */
    private void finish(int how) {
        ImageConsumer[] all = listeners();
        for (int i = 0; i < all.length; i++)
            all[i].imageComplete(how);
        if (how != ImageConsumer.SINGLEFRAMEDONE) {
            synchronized (this) {
                for (int i = 0; i < all.length; i++)
                    consumers.removeElement(all[i]);
            }
        }
    }

    private native void create();

    private native void getDimensions0(Dimension size);

    private native int getColorModel0();

    private native int getPixels0(int[] pixels, int x, int y, int width, int height);

    private native boolean getUpdateRect0(Rectangle changed);

    private native int progress0(ImageIS input);

    /** Frees the decode state and the image context; the next production makes new ones. */
    protected native void finalize();
}
