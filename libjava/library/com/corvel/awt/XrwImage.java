package com.corvel.awt;

import java.awt.Image;
import java.awt.image.ImageObserver;

/** An image of this AWT: its native image record is in `id`, 0 while it has none. */
public abstract class XrwImage extends Image {
    // The natives of both image kinds and of the graphics contexts read `id` by this name.
    int id;

    /** Whether all of the image's pixels are there to draw. */
    abstract boolean isComplete();

    /** Starts the production of the image's pixels when it has not begun. */
    abstract void startLoading(ImageObserver observer);

    /** The ImageObserver flags of what is known of the image. */
    abstract int statusFlags();

    /**
     * Toolkit.prepareImage: starts loading, the observer hearing of the progress, and answers
     * whether all is there. The image is drawn at any size from its own pixels, so the size asked
     * for changes nothing. An image of another toolkit is never ready here.
     */
    static boolean prepare(Image image, int width, int height, ImageObserver observer) {
        if (!(image instanceof XrwImage))
            return false;
        XrwImage ours = (XrwImage) image;
        ours.startLoading(observer);
        return ours.isComplete();
    }

    /** Toolkit.checkImage: the flags of what is known, without starting anything. */
    static int check(Image image, int width, int height, ImageObserver observer) {
        return image instanceof XrwImage ? ((XrwImage) image).statusFlags() : 0;
    }
}
