package com.corvel.awt;

import java.awt.Graphics;
import java.awt.Image;
import java.awt.Rectangle;
import java.awt.image.ColorModel;
import java.awt.image.DirectColorModel;
import java.awt.image.ImageConsumer;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.image.IndexColorModel;
import java.util.Hashtable;
import java.util.Vector;

/**
 * An image made by an image producer: this object consumes the producer's pixels and stores them
 * in a native image (the record in `id`), which graphics contexts draw. Observers hear of the
 * size, of new pixels and of the end, as ImageObserver describes.
 */
public class ImageImpl extends XrwImage implements ImageConsumer {
    /** What the observers have been told: every flag that the image has reached. */
    private static final int DONE_FLAGS = ImageObserver.ALLBITS | ImageObserver.ERROR
            | ImageObserver.ABORT;
    private static final int SIZE_FLAGS = ImageObserver.WIDTH | ImageObserver.HEIGHT;
    private static final int UNKNOWN = -1;

    private final ImageProducer producer;
    private final CompImpl component;
    private int width = UNKNOWN;
    private int height = UNKNOWN;
    private int status;
    private boolean producing;
    private Hashtable properties = new Hashtable();
    private final Vector observers = new Vector();
    /** The tables of the index model that delivered last, kept while it goes on delivering. */
    private ICMInf indexTables;

    public ImageImpl(ImageProducer producer) {
        this(producer, null);
    }

    /** An image whose transparent pixels start in the component's background colour. */
    ImageImpl(ImageProducer producer, CompImpl component) {
        this.producer = producer;
        this.component = component;
    }

    public int getWidth(ImageObserver observer) {
        if ((status & ImageObserver.WIDTH) == 0)
            startLoading(observer);
        return width;
    }

    public int getHeight(ImageObserver observer) {
        if ((status & ImageObserver.HEIGHT) == 0)
            startLoading(observer);
        return height;
    }

    public ImageProducer getSource() {
        return producer;
    }

    /** Only offscreen images can be drawn into. */
    public Graphics getGraphics() {
        throw new UnsupportedOperationException("getGraphics() is only for offscreen images");
    }

    public Object getProperty(String name, ImageObserver observer) {
        if (name == null)
            throw new NullPointerException();
        if ((status & ImageObserver.PROPERTIES) == 0)
            startLoading(observer);
        Object value = properties.get(name);
        return value == null ? Image.UndefinedProperty : value;
    }

    /** Frees the pixels; the next use produces the image again. */
    public synchronized void flush() {
        if (producing)
            producer.removeConsumer(this);
        producing = false;
        flush0();
        width = UNKNOWN;
        height = UNKNOWN;
        status = 0;
        properties = new Hashtable();
        indexTables = null;
    }

    boolean isComplete() {
        return (status & ImageObserver.ALLBITS) != 0;
    }

    int statusFlags() {
        return status;
    }

    int width() {
        return width;
    }

    int height() {
        return height;
    }

    /** Asks for the pixels, unless they are there, under way or failed, adding the observer. */
    void startLoading(ImageObserver observer) {
        synchronized (this) {
            if (observer != null && (status & DONE_FLAGS) == 0 && !observers.contains(observer))
                observers.addElement(observer);
            if (producing || (status & DONE_FLAGS) != 0)
                return;
            producing = true;
        }
        producer.startProduction(this);
    }

    public void setDimensions(int width, int height) {
        synchronized (this) {
            this.width = width;
            this.height = height;
            if (width > 0 && height > 0)
                createBuffer0(component, width, height, 0);
        }
        tell(SIZE_FLAGS, 0, 0, width, height);
    }

    public void setProperties(Hashtable properties) {
        if (properties != null)
            this.properties = properties;
        tell(ImageObserver.PROPERTIES, 0, 0, 0, 0);
    }

    public void setColorModel(ColorModel model) {
    }

    public void setHints(int hints) {
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, byte[] pixels, int offset,
            int scansize) {
        Rectangle area = new Rectangle(x, y, w, h);
        if (model instanceof IndexColorModel) {
            ICMInf tables = tablesOf((IndexColorModel) model);
            ICMsetPixels0(area, pixels, offset, scansize, tables.alpha, tables.blue, tables.green,
                    tables.red, tables.mapSize);
        } else {
            storeAsRgb(area, model, pixels, null, offset, scansize);
        }
        tell(ImageObserver.SOMEBITS, x, y, w, h);
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, int[] pixels, int offset,
            int scansize) {
        Rectangle area = new Rectangle(x, y, w, h);
        if (model instanceof IndexColorModel) {
            ICMInf tables = tablesOf((IndexColorModel) model);
            ICMsetPixels1(area, pixels, offset, scansize, tables.alpha, tables.blue, tables.green,
                    tables.red, tables.mapSize);
        } else if (model instanceof DirectColorModel) {
            DirectColorModel direct = (DirectColorModel) model;
            DCMsetPixels0(area, pixels, offset, scansize, direct.getAlphaMask(),
                    direct.getBlueMask(), direct.getGreenMask(), direct.getRedMask());
        } else {
            storeAsRgb(area, model, null, pixels, offset, scansize);
        }
        tell(ImageObserver.SOMEBITS, x, y, w, h);
    }

    public void imageComplete(int how) {
        int flags;
        switch (how) {
        case STATICIMAGEDONE:
            flags = ImageObserver.ALLBITS;
            synchronized (this) {
                compact0(component);
            }
            break;
        case SINGLEFRAMEDONE:
            flags = ImageObserver.FRAMEBITS;
            break;
        case IMAGEERROR:
            flags = ImageObserver.ERROR | ImageObserver.ABORT;
            break;
        default:
            flags = ImageObserver.ABORT;
            break;
        }
        if ((flags & DONE_FLAGS) != 0) {
            synchronized (this) {
                producing = false;
                indexTables = null;
            }
            producer.removeConsumer(this);
        }
        tell(flags, 0, 0, width, height);
    }

    /** Records the flags and tells every observer; those that answer false hear no more. */
    private void tell(int flags, int x, int y, int w, int h) {
        Object[] listeners;
        synchronized (this) {
            status |= flags;
            listeners = new Object[observers.size()];
            observers.copyInto(listeners);
            if ((flags & DONE_FLAGS) != 0)
                observers.removeAllElements();
        }
        for (int i = 0; i < listeners.length; i++) {
            ImageObserver observer = (ImageObserver) listeners[i];
            if (!observer.imageUpdate(this, flags, x, y, w, h))
                observers.removeElement(observer);
        }
    }

    private ICMInf tablesOf(IndexColorModel model) {
        ICMInf tables = indexTables;
        if (tables == null || tables.model != model) {
            tables = new ICMInf(model);
            indexTables = tables;
        }
        return tables;
    }

    /** Pixels of a model that the natives do not know, turned into the default RGB first. */
    private void storeAsRgb(Rectangle area, ColorModel model, byte[] bytes, int[] ints, int offset,
            int scansize) {
        if (area.width < 1 || area.height < 1)
            return;
        int[] rgb = new int[area.width * area.height];
        for (int row = 0; row < area.height; row++) {
            for (int column = 0; column < area.width; column++) {
                int from = offset + row * scansize + column;
                int pixel = bytes != null ? bytes[from] & 0xFF : ints[from];
                rgb[row * area.width + column] = model.getRGB(pixel);
            }
        }
        DirectColorModel standard = (DirectColorModel) ColorModel.getRGBdefault();
        DCMsetPixels0(area, rgb, 0, area.width, standard.getAlphaMask(), standard.getBlueMask(),
                standard.getGreenMask(), standard.getRedMask());
    }

    private native void createBuffer0(CompImpl component, int width, int height, int unused);

    private native void DCMsetPixels0(Rectangle area, int[] pixels, int offset, int scansize,
            int alphaMask, int blueMask, int greenMask, int redMask);

    private native void ICMsetPixels0(Rectangle area, byte[] pixels, int offset, int scansize,
            byte[] alpha, byte[] blue, byte[] green, byte[] red, int mapSize);

    private native void ICMsetPixels1(Rectangle area, int[] pixels, int offset, int scansize,
            byte[] alpha, byte[] blue, byte[] green, byte[] red, int mapSize);

    private native void compact0(CompImpl component);

    private native void flush0();

    protected native void finalize();
}
