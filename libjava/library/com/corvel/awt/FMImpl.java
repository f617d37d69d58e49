package com.corvel.awt;

import java.awt.Font;
import java.awt.FontMetrics;

/**
 * The metrics of a font as the platform measures it, in pixels: the native metrics record in
 * `id`, 0 when the font could not be made, and then every metric reads 0.
 */
public class FMImpl extends FontMetrics {
    // The natives read and set `id` by this name.
    int id;

    /** Metrics measured on the screen. */
    public FMImpl(Font font) {
        this(font, null, null);
    }

    /** Metrics measured on a context's or a component's device, either of which may be null. */
    FMImpl(Font font, GImpl graphics, CompImpl component) {
        super(font);
        create(graphics, component, FontImpl.of(font), font.getName(), font.getSize());
    }

    private native void create(GImpl graphics, CompImpl component, FontImpl font, String name,
            int size);

    public native int getLeading();

    public native int getAscent();

    public native int getDescent();

    public native int getHeight();

    public native int getMaxAdvance();

    public native int stringWidth(String text);

    public native int charWidth(char c);

    public int charWidth(int c) {
        return charWidth((char) c);
    }

    public int charsWidth(char[] data, int offset, int length) {
        return stringWidth(new String(data, offset, length));
    }

    protected native void finalize();
}
