package com.corvel.awt;

import java.awt.Image;

/** An image of this AWT: its native image record is in `id`, 0 while it has none. */
public abstract class XrwImage extends Image {
    // The natives of both image kinds and of the graphics contexts read `id` by this name.
    int id;

    /** Whether all of the image's pixels are there to draw. */
    abstract boolean isComplete();

    /** Starts the production of the image's pixels when it has not begun. */
    abstract void startLoading(java.awt.image.ImageObserver observer);

    /** The ImageObserver flags of what is known of the image. */
    abstract int statusFlags();
}
