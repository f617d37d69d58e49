package java.awt.image;

import java.awt.Rectangle;
import java.util.Hashtable;

/** Passes on only a rectangle of the image, as an image of that size. */
public class CropImageFilter extends ImageFilter {
    int cropX;
    int cropY;
    int cropW;
    int cropH;

    public CropImageFilter(int x, int y, int w, int h) {
        cropX = x;
        cropY = y;
        cropW = w;
        cropH = h;
    }

    /** Adds the rectangle as the "croprect" property. */
    public void setProperties(Hashtable props) {
        props = (Hashtable) props.clone();
        props.put("croprect", new Rectangle(cropX, cropY, cropW, cropH));
        super.setProperties(props);
    }

    public void setDimensions(int w, int h) {
        consumer.setDimensions(cropW, cropH);
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, byte pixels[], int off,
                          int scansize) {
        int[] area = clip(x, y, w, h);
        if (area != null)
            consumer.setPixels(area[0] - cropX, area[1] - cropY, area[2], area[3], model, pixels,
                               off + (area[1] - y) * scansize + (area[0] - x), scansize);
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, int pixels[], int off,
                          int scansize) {
        int[] area = clip(x, y, w, h);
        if (area != null)
            consumer.setPixels(area[0] - cropX, area[1] - cropY, area[2], area[3], model, pixels,
                               off + (area[1] - y) * scansize + (area[0] - x), scansize);
    }

    /** The part of the pixels inside the crop, {x, y, width, height}, or null when none is. */
    private int[] clip(int x, int y, int w, int h) {
        long x1 = Math.max((long) x, cropX);
        long x2 = Math.min((long) x + w, (long) cropX + cropW);
        long y1 = Math.max((long) y, cropY);
        long y2 = Math.min((long) y + h, (long) cropY + cropH);
        if (x1 >= x2 || y1 >= y2)
            return null;
        return new int[] {(int) x1, (int) y1, (int) (x2 - x1), (int) (y2 - y1)};
    }
}
