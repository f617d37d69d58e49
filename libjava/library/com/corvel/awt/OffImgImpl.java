package com.corvel.awt;

import java.awt.Graphics;
import java.awt.Image;
import java.awt.image.ColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.image.MemoryImageSource;

/**
 * An image that graphics contexts draw into, made for a component and filled with its
 * background colour: the native record in `id`. Its source hands out what has been drawn.
 */
public class OffImgImpl extends XrwImage {
    private static final int READY_FLAGS = ImageObserver.WIDTH | ImageObserver.HEIGHT
            | ImageObserver.PROPERTIES | ImageObserver.ALLBITS;

    private final CompImpl component;
    private final int width;
    private final int height;

    /** An image of the given size for the component; OutOfMemoryError when none can be made. */
    public OffImgImpl(CompImpl component, int width, int height) {
        this.component = component;
        this.width = width;
        this.height = height;
        create0(component, width, height);
    }

    public int getWidth(ImageObserver observer) {
        return width;
    }

    public int getHeight(ImageObserver observer) {
        return height;
    }

    /** The pixels drawn so far, read when the source is asked for. */
    public ImageProducer getSource() {
        int[] pixels = new int[width * height];
        getPixels0(pixels, width, height);
        return new MemoryImageSource(width, height, ColorModel.getRGBdefault(), pixels, 0, width);
    }

    public Graphics getGraphics() {
        return new GImpl(this, component);
    }

    public Object getProperty(String name, ImageObserver observer) {
        if (name == null)
            throw new NullPointerException();
        return Image.UndefinedProperty;
    }

    /** What has been drawn stays: an offscreen image has nothing to produce again. */
    public void flush() {
    }

    boolean isComplete() {
        return true;
    }

    void startLoading(ImageObserver observer) {
    }

    int statusFlags() {
        return READY_FLAGS;
    }

    private native void create0(CompImpl component, int width, int height);

    private native void getPixels0(int[] pixels, int width, int height);

    protected native void finalize();
}
