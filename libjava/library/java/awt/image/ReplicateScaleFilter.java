package java.awt.image;

import java.util.Hashtable;

/**
 * Scales an image by repeating or dropping rows and columns: each destination pixel takes the
 * source pixel under its centre. A size of -1 keeps the aspect ratio of the other.
 */
public class ReplicateScaleFilter extends ImageFilter {
    protected int srcWidth;
    protected int srcHeight;
    protected int destWidth;
    protected int destHeight;
    /** The source row of each destination row, and column of each column, with one beyond. */
    protected int srcrows[];
    protected int srccols[];
    /** The row handed on, of bytes or ints as the source's pixels are. */
    protected Object outpixbuf;

    public ReplicateScaleFilter(int width, int height) {
        if (width == 0 || height == 0)
            throw new IllegalArgumentException("Width (" + width + ") and height (" + height
                                               + ") must be non-zero");
        destWidth = width;
        destHeight = height;
    }

    /** Adds the destination size as the "rescale" property. */
    public void setProperties(Hashtable props) {
        props = (Hashtable) props.clone();
        String key = "rescale";
        String val = destWidth + "x" + destHeight;
        Object o = props.get(key);
        if (o instanceof String)
            val = ((String) o) + ", " + val;
        props.put(key, val);
        super.setProperties(props);
    }

    public void setDimensions(int w, int h) {
        srcWidth = w;
        srcHeight = h;
        if (destWidth < 0) {
            if (destHeight < 0) {
                destWidth = srcWidth;
                destHeight = srcHeight;
            } else {
                destWidth = (int) ((long) srcWidth * destHeight / srcHeight);
            }
        } else if (destHeight < 0) {
            destHeight = (int) ((long) srcHeight * destWidth / srcWidth);
        }
        consumer.setDimensions(destWidth, destHeight);
    }

    private void calculateMaps() {
        srcrows = new int[destHeight + 1];
        for (int y = 0; y <= destHeight; y++)
            srcrows[y] = (int) ((2L * y * srcHeight + srcHeight) / (2L * destHeight));
        srccols = new int[destWidth + 1];
        for (int x = 0; x <= destWidth; x++)
            srccols[x] = (int) ((2L * x * srcWidth + srcWidth) / (2L * destWidth));
    }

    /** The first destination column or row that source pixels from `from` on can reach. */
    private static int firstDest(int from, int dest, int src) {
        return (int) ((2L * from * dest + src - 1) / (2L * src));
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, byte pixels[], int off,
                          int scansize) {
        if (srcrows == null || srccols == null)
            calculateMaps();
        int dx1 = firstDest(x, destWidth, srcWidth);
        int dy1 = firstDest(y, destHeight, srcHeight);
        byte outpix[];
        if (outpixbuf instanceof byte[]) {
            outpix = (byte[]) outpixbuf;
        } else {
            outpix = new byte[destWidth];
            outpixbuf = outpix;
        }
        int sy;
        for (int dy = dy1; dy < destHeight && (sy = srcrows[dy]) < y + h; dy++) {
            int srcoff = off + scansize * (sy - y);
            int dx;
            int sx;
            for (dx = dx1; dx < destWidth && (sx = srccols[dx]) < x + w; dx++)
                outpix[dx] = pixels[srcoff + sx - x];
            if (dx > dx1)
                consumer.setPixels(dx1, dy, dx - dx1, 1, model, outpix, dx1, destWidth);
        }
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, int pixels[], int off,
                          int scansize) {
        if (srcrows == null || srccols == null)
            calculateMaps();
        int dx1 = firstDest(x, destWidth, srcWidth);
        int dy1 = firstDest(y, destHeight, srcHeight);
        int outpix[];
        if (outpixbuf instanceof int[]) {
            outpix = (int[]) outpixbuf;
        } else {
            outpix = new int[destWidth];
            outpixbuf = outpix;
        }
        int sy;
        for (int dy = dy1; dy < destHeight && (sy = srcrows[dy]) < y + h; dy++) {
            int srcoff = off + scansize * (sy - y);
            int dx;
            int sx;
            for (dx = dx1; dx < destWidth && (sx = srccols[dx]) < x + w; dx++)
                outpix[dx] = pixels[srcoff + sx - x];
            if (dx > dx1)
                consumer.setPixels(dx1, dy, dx - dx1, 1, model, outpix, dx1, destWidth);
        }
    }
}
