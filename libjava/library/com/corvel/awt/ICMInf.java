package com.corvel.awt;

import java.awt.image.IndexColorModel;

/**
 * The four tables of an index colour model as the pixel natives take them: one byte of alpha,
 * blue, green and red for each of the model's 256 possible indexes.
 */
final class ICMInf {
    /** Tables of 256 entries, so that any byte index finds a colour; larger maps keep their size. */
    private static final int MIN_TABLE_SIZE = 256;

    final IndexColorModel model;
    final byte[] alpha;
    final byte[] blue;
    final byte[] green;
    final byte[] red;
    final int mapSize;

    ICMInf(IndexColorModel model) {
        this.model = model;
        mapSize = model.getMapSize();
        int size = Math.max(mapSize, MIN_TABLE_SIZE);
        alpha = new byte[size];
        blue = new byte[size];
        green = new byte[size];
        red = new byte[size];
        byte[] entries = new byte[mapSize];
        model.getAlphas(entries);
        System.arraycopy(entries, 0, alpha, 0, mapSize);
        model.getBlues(entries);
        System.arraycopy(entries, 0, blue, 0, mapSize);
        model.getGreens(entries);
        System.arraycopy(entries, 0, green, 0, mapSize);
        model.getReds(entries);
        System.arraycopy(entries, 0, red, 0, mapSize);
    }
}
