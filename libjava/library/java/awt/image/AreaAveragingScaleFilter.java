package java.awt.image;

/**
 * Scales an image so that each destination pixel is the average of the source area under it,
 * each source pixel counted by how much of it lies there. Averaging needs whole rows from the
 * top down; pixels that come in another order are scaled by replication instead.
 */
public class AreaAveragingScaleFilter extends ReplicateScaleFilter {
    private static final int NEEDED_HINTS = TOPDOWNLEFTRIGHT | COMPLETESCANLINES;
    private static final double FULL = 255.0;

    private boolean passthrough;
    /**
     * The sums of the destination row being built, alpha-weighted colours and alpha, each
     * pixel's area counted in units of 1 / (destination size) of a source pixel.
     */
    private double reds[];
    private double greens[];
    private double blues[];
    private double alphas[];
    /** The source row that comes next and the destination row being built. */
    private int nextSrcRow;
    private int destRow;
    private int outpix[];

    public AreaAveragingScaleFilter(int width, int height) {
        super(width, height);
    }

    public void setHints(int hints) {
        passthrough = (hints & NEEDED_HINTS) != NEEDED_HINTS;
        super.setHints(hints);
    }

    public void setColorModel(ColorModel model) {
        if (passthrough)
            super.setColorModel(model);
        else
            consumer.setColorModel(ColorModel.getRGBdefault());
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, byte pixels[], int off,
                          int scansize) {
        if (passthrough) {
            super.setPixels(x, y, w, h, model, pixels, off, scansize);
            return;
        }
        int row[] = new int[w];
        for (int r = 0; r < h; r++) {
            for (int i = 0; i < w; i++)
                row[i] = model.getRGB(pixels[off + r * scansize + i] & 0xff);
            accumulateRow(y + r, row);
        }
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, int pixels[], int off,
                          int scansize) {
        if (passthrough) {
            super.setPixels(x, y, w, h, model, pixels, off, scansize);
            return;
        }
        int row[] = new int[w];
        for (int r = 0; r < h; r++) {
            for (int i = 0; i < w; i++)
                row[i] = model.getRGB(pixels[off + r * scansize + i]);
            accumulateRow(y + r, row);
        }
    }

    /**
     * Adds one whole source row into the destination rows it covers, handing on each row
     * that it completes. Source row sy spans [sy * destHeight, (sy + 1) * destHeight) and
     * destination row dy spans [dy * srcHeight, (dy + 1) * srcHeight) on a common scale.
     */
    private void accumulateRow(int sy, int rgb[]) {
        if (sy != nextSrcRow || rgb.length != srcWidth)
            return;
        nextSrcRow++;
        if (reds == null) {
            reds = new double[destWidth];
            greens = new double[destWidth];
            blues = new double[destWidth];
            alphas = new double[destWidth];
            outpix = new int[destWidth];
        }
        double[] hr = new double[destWidth];
        double[] hg = new double[destWidth];
        double[] hb = new double[destWidth];
        double[] ha = new double[destWidth];
        spreadRow(rgb, hr, hg, hb, ha);
        long rowStart = (long) sy * destHeight;
        long rowEnd = rowStart + destHeight;
        while (destRow < destHeight) {
            long destStart = (long) destRow * srcHeight;
            long destEnd = destStart + srcHeight;
            long overlap = Math.min(rowEnd, destEnd) - Math.max(rowStart, destStart);
            if (overlap > 0) {
                for (int i = 0; i < destWidth; i++) {
                    reds[i] += overlap * hr[i];
                    greens[i] += overlap * hg[i];
                    blues[i] += overlap * hb[i];
                    alphas[i] += overlap * ha[i];
                }
            }
            if (destEnd > rowEnd)
                return;
            emitRow();
            destRow++;
        }
    }

    /** The row's colours summed over each destination column, weighted by the overlap. */
    private void spreadRow(int rgb[], double hr[], double hg[], double hb[], double ha[]) {
        int dx = 0;
        for (int sx = 0; sx < srcWidth; sx++) {
            int pixel = rgb[sx];
            double a = pixel >>> 24;
            double weight = a / FULL;
            double r = ((pixel >> 16) & 0xff) * weight;
            double g = ((pixel >> 8) & 0xff) * weight;
            double b = (pixel & 0xff) * weight;
            long start = (long) sx * destWidth;
            long end = start + destWidth;
            while (dx < destWidth) {
                long destStart = (long) dx * srcWidth;
                long destEnd = destStart + srcWidth;
                long overlap = Math.min(end, destEnd) - Math.max(start, destStart);
                if (overlap > 0) {
                    hr[dx] += overlap * r;
                    hg[dx] += overlap * g;
                    hb[dx] += overlap * b;
                    ha[dx] += overlap * a;
                }
                if (destEnd > end)
                    break;
                dx++;
            }
        }
    }

    /** Hands on the finished destination row and starts the next one empty. */
    private void emitRow() {
        double area = (double) srcWidth * srcHeight;
        for (int i = 0; i < destWidth; i++) {
            int a = clamp(alphas[i] / area);
            int r = 0, g = 0, b = 0;
            if (alphas[i] > 0) {
                // The colours were weighted by alpha: divide by the alpha sum to undo it.
                double scale = FULL / alphas[i];
                r = clamp(reds[i] * scale);
                g = clamp(greens[i] * scale);
                b = clamp(blues[i] * scale);
            }
            outpix[i] = (a << 24) | (r << 16) | (g << 8) | b;
            reds[i] = greens[i] = blues[i] = alphas[i] = 0;
        }
        consumer.setPixels(0, destRow, destWidth, 1, ColorModel.getRGBdefault(), outpix, 0,
                           destWidth);
    }

    private static int clamp(double value) {
        long v = Math.round(value);
        return (int) Math.max(0, Math.min(v, 255));
    }
}
