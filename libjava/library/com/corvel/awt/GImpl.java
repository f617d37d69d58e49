package com.corvel.awt;

import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.Rectangle;
import java.awt.Shape;
import java.awt.image.ImageObserver;

/**
 * A graphics context of this AWT: the native context in `id` draws on a component's window or
 * on an offscreen image. The Java side keeps what Graphics answers: colour, font, XOR colour.
 * A disposed context, or one whose surface is gone, draws nothing.
 */
public class GImpl extends Graphics {
    /** The font of a context that has been given none. */
    private static final String DEFAULT_FONT_NAME = "Dialog";
    private static final int DEFAULT_FONT_SIZE = 12;

    // The natives read `id` by name; `wnd`, `offImg`, `font` and `curColor` are the state that
    // the Java side keeps beside it.
    int id;
    CompImpl wnd;
    OffImgImpl offImg;
    Font font;
    Color curColor;

    /** A context on a component's window, in its colours. */
    GImpl(CompImpl component) {
        wnd = component;
        create0(component, null);
        curColor = foregroundOf(component);
        font = fontOf(component);
    }

    /** A context on an offscreen image, in the colours of its component (black without one). */
    GImpl(OffImgImpl image, CompImpl component) {
        wnd = component;
        offImg = image;
        create1(image, component, null);
        curColor = foregroundOf(component);
        font = fontOf(component);
    }

    /** The colour that a new context draws in: its component's, as the native side starts. */
    private static Color foregroundOf(CompImpl component) {
        Color colour = component == null || component.target == null ? null
                                                                     : component.target.getForeground();
        return colour == null ? Color.black : colour;
    }

    private static Font fontOf(CompImpl component) {
        return component == null || component.target == null ? null : component.target.getFont();
    }

    /** A copy of the parent's context and state. */
    private GImpl(GImpl parent) {
        wnd = parent.wnd;
        offImg = parent.offImg;
        font = parent.font;
        curColor = parent.curColor;
        if (offImg != null)
            create1(offImg, wnd, parent);
        else
            create0(wnd, parent);
    }

    public Graphics create() {
        return new GImpl(this);
    }

    public native void translate(int x, int y);

    public Color getColor() {
        return curColor;
    }

    public void setColor(Color colour) {
        if (colour == null)
            return;
        curColor = colour;
        setColor0(colour.getRGB());
    }

    public native void setPaintMode();

    public void setXORMode(Color colour) {
        if (colour != null)
            setXORMode0(colour.getRGB());
    }

    public Font getFont() {
        if (font == null)
            font = new Font(DEFAULT_FONT_NAME, Font.PLAIN, DEFAULT_FONT_SIZE);
        return font;
    }

    public void setFont(Font newFont) {
        if (newFont == null)
            return;
        font = newFont;
        setFont0(wnd, FontImpl.of(newFont), newFont.getName(), newFont.getSize());
    }

    public FontMetrics getFontMetrics(Font f) {
        return new FMImpl(f, this, wnd);
    }

    /** The clip's bounds, or null when the context draws everywhere. */
    public Rectangle getClipBounds() {
        Rectangle bounds = new Rectangle();
        getClipBounds0(bounds);
        return bounds.width < 0 ? null : bounds;
    }

    public native void clipRect(int x, int y, int width, int height);

    public native void setClip(int x, int y, int width, int height);

    public Shape getClip() {
        return getClipBounds();
    }

    /** A rectangle's bounds become the clip; null clears it. */
    public void setClip(Shape clip) {
        if (clip == null) {
            clearClip();
        } else {
            Rectangle bounds = clip.getBounds();
            setClip(bounds.x, bounds.y, bounds.width, bounds.height);
        }
    }

    public native void copyArea(int x, int y, int width, int height, int dx, int dy);

    public native void drawLine(int x1, int y1, int x2, int y2);

    public native void fillRect(int x, int y, int width, int height);

    public native void drawRect(int x, int y, int width, int height);

    public native void clearRect(int x, int y, int width, int height);

    public native void drawRoundRect(int x, int y, int width, int height, int arcWidth,
            int arcHeight);

    public native void fillRoundRect(int x, int y, int width, int height, int arcWidth,
            int arcHeight);

    public native void drawOval(int x, int y, int width, int height);

    public native void fillOval(int x, int y, int width, int height);

    public native void drawArc(int x, int y, int width, int height, int startAngle, int arcAngle);

    public native void fillArc(int x, int y, int width, int height, int startAngle, int arcAngle);

    public native void drawPolyline(int[] xPoints, int[] yPoints, int nPoints);

    public native void drawPolygon(int[] xPoints, int[] yPoints, int nPoints);

    public native void fillPolygon(int[] xPoints, int[] yPoints, int nPoints);

    public native void drawString(String text, int x, int y);

    public boolean drawImage(Image image, int x, int y, ImageObserver observer) {
        return drawImage(image, x, y, -1, -1, null, observer);
    }

    public boolean drawImage(Image image, int x, int y, int width, int height,
            ImageObserver observer) {
        return drawImage(image, x, y, width, height, null, observer);
    }

    public boolean drawImage(Image image, int x, int y, Color background, ImageObserver observer) {
        return drawImage(image, x, y, -1, -1, background, observer);
    }

    /**
     * Draws what has arrived of the image and answers whether it was all there; an image that is
     * still coming tells the observer as it arrives. The background shows through transparent
     * pixels.
     */
    public boolean drawImage(Image image, int x, int y, int width, int height, Color background,
            ImageObserver observer) {
        XrwImage ours = ready(image, observer);
        if (ours == null)
            return false;
        if (width == 0 || height == 0)
            return true;
        if (background != null)
            fillBehindSized(background, image, x, y, width, height);
        drawImage0(ours, x, y, width, height, 0);
        return ours.isComplete();
    }

    public boolean drawImage(Image image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1,
            int sx2, int sy2, ImageObserver observer) {
        return drawImage(image, dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2, null, observer);
    }

    public boolean drawImage(Image image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1,
            int sx2, int sy2, Color background, ImageObserver observer) {
        XrwImage ours = ready(image, observer);
        if (ours == null)
            return false;
        if (background != null) {
            fillBehind(background, Math.min(dx1, dx2), Math.min(dy1, dy2), Math.abs(dx2 - dx1),
                    Math.abs(dy2 - dy1));
        }
        drawImage1(ours, dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2, 0);
        return ours.isComplete();
    }

    /** The image as this AWT keeps it, with its loading started; null for none or another kind. */
    private static XrwImage ready(Image image, ImageObserver observer) {
        if (!(image instanceof XrwImage))
            return null;
        XrwImage ours = (XrwImage) image;
        if (!ours.isComplete())
            ours.startLoading(observer);
        return ours;
    }

    /**
     * Fills the background under the size that drawImage0 draws: the image's own when both sides
     * are negative, else a negative side follows the other in the image's proportions.
     */
    private void fillBehindSized(Color background, Image image, int x, int y, int width,
            int height) {
        int imageWidth = image.getWidth(null);
        int imageHeight = image.getHeight(null);
        if (imageWidth < 1 || imageHeight < 1)
            return;
        long w = width;
        long h = height;
        if (width < 0 && height < 0) {
            w = imageWidth;
            h = imageHeight;
        } else if (width < 0) {
            w = (long) imageWidth * height / imageHeight;
        } else if (height < 0) {
            h = (long) imageHeight * width / imageWidth;
        }
        fillBehind(background, x, y, (int) Math.min(w, Integer.MAX_VALUE),
                (int) Math.min(h, Integer.MAX_VALUE));
    }

    private void fillBehind(Color background, int x, int y, int width, int height) {
        Color kept = curColor;
        setColor(background);
        fillRect(x, y, width, height);
        setColor(kept);
    }

    public native void dispose();

    public String toString() {
        return getClass().getName() + "[font=" + getFont() + ",color=" + curColor + "]";
    }

    private native void create0(CompImpl component, GImpl parent);

    private native void create1(OffImgImpl image, CompImpl component, GImpl parent);

    private native void setColor0(int rgb);

    private native void setXORMode0(int rgb);

    private native void setFont0(CompImpl component, FontImpl font, String name, int size);

    private native void getClipBounds0(Rectangle bounds);

    private native void clearClip();

    private native void drawImage0(XrwImage image, int x, int y, int width, int height,
            int unused);

    private native void drawImage1(XrwImage image, int dx1, int dy1, int dx2, int dy2, int sx1,
            int sy1, int sx2, int sy2, int unused);

    public native void finalize();
}
