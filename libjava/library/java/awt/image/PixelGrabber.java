package java.awt.image;

import java.awt.Image;
import java.util.Hashtable;

/**
 * A consumer that copies a rectangle of an image into an array. Given an array it stores the
 * pixels there in the default model; otherwise it keeps them as they came, in one model, and
 * turns them into the default model once a second model appears.
 */
public class PixelGrabber implements ImageConsumer {
    /** The states that mean the pixels are in: a frame or the whole image. */
    private static final int GRABBEDBITS = ImageObserver.FRAMEBITS | ImageObserver.ALLBITS;
    /** The states that end the grab. */
    private static final int DONEBITS = GRABBEDBITS | ImageObserver.ERROR;

    ImageProducer producer;
    int dstX;
    int dstY;
    int dstW;
    int dstH;
    ColorModel imageModel;
    byte[] bytePixels;
    int[] intPixels;
    int dstOff;
    int dstScan;
    private boolean grabbing;
    private int flags;

    public PixelGrabber(Image img, int x, int y, int w, int h, int[] pix, int off,
                        int scansize) {
        this(img.getSource(), x, y, w, h, pix, off, scansize);
    }

    public PixelGrabber(ImageProducer ip, int x, int y, int w, int h, int[] pix, int off,
                        int scansize) {
        producer = ip;
        dstX = x;
        dstY = y;
        dstW = w;
        dstH = h;
        dstOff = off;
        dstScan = scansize;
        intPixels = pix;
        imageModel = ColorModel.getRGBdefault();
    }

    /** Grabs into an array of its own; a width or height below 0 takes the rest of the image. */
    public PixelGrabber(Image img, int x, int y, int w, int h, boolean forceRGB) {
        producer = img.getSource();
        dstX = x;
        dstY = y;
        dstW = w;
        dstH = h;
        if (forceRGB)
            imageModel = ColorModel.getRGBdefault();
    }

    public synchronized void startGrabbing() {
        if ((flags & DONEBITS) != 0)
            return;
        if (!grabbing) {
            grabbing = true;
            flags &= ~ImageObserver.ABORT;
            producer.startProduction(this);
        }
    }

    public synchronized void abortGrabbing() {
        imageComplete(IMAGEABORTED);
    }

    public boolean grabPixels() throws InterruptedException {
        return grabPixels(0);
    }

    /** Waits up to ms milliseconds (0: no limit); whether the pixels came. */
    public synchronized boolean grabPixels(long ms) throws InterruptedException {
        if ((flags & DONEBITS) != 0)
            return (flags & GRABBEDBITS) != 0;
        long end = ms + System.currentTimeMillis();
        if (!grabbing) {
            grabbing = true;
            flags &= ~ImageObserver.ABORT;
            producer.startProduction(this);
        }
        while (grabbing) {
            long timeout;
            if (ms == 0) {
                timeout = 0;
            } else {
                timeout = end - System.currentTimeMillis();
                if (timeout <= 0)
                    break;
            }
            wait(timeout);
        }
        return (flags & GRABBEDBITS) != 0;
    }

    public synchronized int getStatus() {
        return flags;
    }

    /** @deprecated Use getStatus. */
    public synchronized int status() {
        return flags;
    }

    public synchronized int getWidth() {
        return dstW < 0 ? -1 : dstW;
    }

    public synchronized int getHeight() {
        return dstH < 0 ? -1 : dstH;
    }

    /** A byte[] or an int[], or null before any pixel came into an array of its own. */
    public synchronized Object getPixels() {
        return bytePixels == null ? (Object) intPixels : (Object) bytePixels;
    }

    public synchronized ColorModel getColorModel() {
        return imageModel;
    }

    public void setDimensions(int width, int height) {
        if (dstW < 0)
            dstW = width - dstX;
        if (dstH < 0)
            dstH = height - dstY;
        if (dstW <= 0 || dstH <= 0) {
            imageComplete(STATICIMAGEDONE);
        } else if (intPixels == null && imageModel == ColorModel.getRGBdefault()) {
            intPixels = new int[dstW * dstH];
            dstScan = dstW;
            dstOff = 0;
        }
        flags |= ImageObserver.WIDTH | ImageObserver.HEIGHT;
    }

    public void setHints(int hints) {
    }

    public void setProperties(Hashtable props) {
    }

    public void setColorModel(ColorModel model) {
    }

    private void convertToRGB() {
        int size = dstW * dstH;
        int newpixels[] = new int[size];
        if (bytePixels != null) {
            for (int i = 0; i < size; i++)
                newpixels[i] = imageModel.getRGB(bytePixels[i] & 0xff);
        } else if (intPixels != null) {
            for (int i = 0; i < size; i++)
                newpixels[i] = imageModel.getRGB(intPixels[i]);
        }
        bytePixels = null;
        intPixels = newpixels;
        dstScan = dstW;
        dstOff = 0;
        imageModel = ColorModel.getRGBdefault();
    }

    /**
     * The part of a rectangle of pixels inside the grab: {x, y, width, height, offset}, or
     * null when none of it is.
     */
    private int[] clip(int srcX, int srcY, int srcW, int srcH, int srcOff, int srcScan) {
        if (srcY < dstY) {
            int diff = dstY - srcY;
            if (diff >= srcH)
                return null;
            srcOff += srcScan * diff;
            srcY += diff;
            srcH -= diff;
        }
        if (srcY + srcH > dstY + dstH) {
            srcH = (dstY + dstH) - srcY;
            if (srcH <= 0)
                return null;
        }
        if (srcX < dstX) {
            int diff = dstX - srcX;
            if (diff >= srcW)
                return null;
            srcOff += diff;
            srcX += diff;
            srcW -= diff;
        }
        if (srcX + srcW > dstX + dstW) {
            srcW = (dstX + dstW) - srcX;
            if (srcW <= 0)
                return null;
        }
        return new int[] {srcX, srcY, srcW, srcH, srcOff};
    }

    public void setPixels(int srcX, int srcY, int srcW, int srcH, ColorModel model,
                          byte pixels[], int srcOff, int srcScan) {
        int[] area = clip(srcX, srcY, srcW, srcH, srcOff, srcScan);
        if (area == null)
            return;
        srcX = area[0];
        srcY = area[1];
        srcW = area[2];
        srcH = area[3];
        srcOff = area[4];
        if (intPixels == null) {
            if (bytePixels == null) {
                bytePixels = new byte[dstW * dstH];
                dstScan = dstW;
                dstOff = 0;
                imageModel = model;
            } else if (imageModel != model) {
                convertToRGB();
            }
        }
        int dstPtr = dstOff + (srcY - dstY) * dstScan + (srcX - dstX);
        if (intPixels == null) {
            for (int h = srcH; h > 0; h--) {
                System.arraycopy(pixels, srcOff, bytePixels, dstPtr, srcW);
                srcOff += srcScan;
                dstPtr += dstScan;
            }
        } else {
            int dstRem = dstScan - srcW;
            int srcRem = srcScan - srcW;
            for (int h = srcH; h > 0; h--) {
                for (int w = srcW; w > 0; w--)
                    intPixels[dstPtr++] = model.getRGB(pixels[srcOff++] & 0xff);
                srcOff += srcRem;
                dstPtr += dstRem;
            }
        }
        flags |= ImageObserver.SOMEBITS;
    }

    public void setPixels(int srcX, int srcY, int srcW, int srcH, ColorModel model,
                          int pixels[], int srcOff, int srcScan) {
        int[] area = clip(srcX, srcY, srcW, srcH, srcOff, srcScan);
        if (area == null)
            return;
        srcX = area[0];
        srcY = area[1];
        srcW = area[2];
        srcH = area[3];
        srcOff = area[4];
        if (intPixels == null) {
            if (bytePixels == null) {
                intPixels = new int[dstW * dstH];
                dstScan = dstW;
                dstOff = 0;
                imageModel = model;
            } else {
                convertToRGB();
            }
        }
        if (imageModel != model && imageModel != ColorModel.getRGBdefault())
            convertToRGB();
        int dstPtr = dstOff + (srcY - dstY) * dstScan + (srcX - dstX);
        if (imageModel == model) {
            for (int h = srcH; h > 0; h--) {
                System.arraycopy(pixels, srcOff, intPixels, dstPtr, srcW);
                srcOff += srcScan;
                dstPtr += dstScan;
            }
        } else {
            int dstRem = dstScan - srcW;
            int srcRem = srcScan - srcW;
            for (int h = srcH; h > 0; h--) {
                for (int w = srcW; w > 0; w--)
                    intPixels[dstPtr++] = model.getRGB(pixels[srcOff++]);
                srcOff += srcRem;
                dstPtr += dstRem;
            }
        }
        flags |= ImageObserver.SOMEBITS;
    }

    public synchronized void imageComplete(int status) {
        grabbing = false;
        switch (status) {
        case IMAGEABORTED:
            flags |= ImageObserver.ABORT;
            break;
        case STATICIMAGEDONE:
            flags |= ImageObserver.ALLBITS;
            break;
        case SINGLEFRAMEDONE:
            flags |= ImageObserver.FRAMEBITS;
            break;
        default:
            flags |= ImageObserver.ERROR | ImageObserver.ABORT;
        }
        producer.removeConsumer(this);
        notifyAll();
    }
}
