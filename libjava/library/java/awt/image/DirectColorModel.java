package java.awt.image;

/**
 * Pixels that hold their components in bit fields given by masks. A field of n bits is scaled to
 * 0..255; without an alpha mask every pixel is opaque.
 */
public class DirectColorModel extends ColorModel {
    private static final int FULL = 255;

    private int red_mask;
    private int green_mask;
    private int blue_mask;
    private int alpha_mask;
    private int red_offset;
    private int green_offset;
    private int blue_offset;
    private int alpha_offset;
    /** The largest value of each field, or 0 for a field of 8 bits, which needs no scaling. */
    private int red_scale;
    private int green_scale;
    private int blue_scale;
    private int alpha_scale;

    public DirectColorModel(int bits, int rmask, int gmask, int bmask) {
        this(bits, rmask, gmask, bmask, 0);
    }

    public DirectColorModel(int bits, int rmask, int gmask, int bmask, int amask) {
        super(bits);
        red_mask = rmask;
        green_mask = gmask;
        blue_mask = bmask;
        alpha_mask = amask;
        int[] field = new int[2];
        decomposeMask(rmask, "red", field);
        red_offset = field[0];
        red_scale = field[1];
        decomposeMask(gmask, "green", field);
        green_offset = field[0];
        green_scale = field[1];
        decomposeMask(bmask, "blue", field);
        blue_offset = field[0];
        blue_scale = field[1];
        decomposeMask(amask, "alpha", field);
        alpha_offset = field[0];
        alpha_scale = field[1];
    }

    /** The offset of the mask's field and its scale; a mask with a gap is refused. */
    private static void decomposeMask(int mask, String componentName, int[] field) {
        int off = 0;
        int count = 0;
        int bits = mask;
        if (bits != 0) {
            while ((bits & 1) == 0) {
                bits >>>= 1;
                off++;
            }
            while ((bits & 1) == 1) {
                bits >>>= 1;
                count++;
            }
        }
        if (bits != 0)
            throw new IllegalArgumentException(componentName + " mask "
                                               + Integer.toHexString(mask)
                                               + " bits not contiguous");
        field[0] = off;
        field[1] = count == 8 || count == 0 ? 0 : (int) ((1L << count) - 1);
    }

    private static int scaled(int pixel, int mask, int offset, int scale) {
        int value = (pixel & mask) >>> offset;
        // Rounded to the nearest, so that a field's middle value comes out at the middle.
        return scale == 0 ? value : (int) ((2L * value * FULL + scale) / (2L * scale));
    }

    public final int getRed(int pixel) {
        return scaled(pixel, red_mask, red_offset, red_scale);
    }

    public final int getGreen(int pixel) {
        return scaled(pixel, green_mask, green_offset, green_scale);
    }

    public final int getBlue(int pixel) {
        return scaled(pixel, blue_mask, blue_offset, blue_scale);
    }

    public final int getAlpha(int pixel) {
        if (alpha_mask == 0)
            return FULL;
        return scaled(pixel, alpha_mask, alpha_offset, alpha_scale);
    }

    public final int getRGB(int pixel) {
        return (getAlpha(pixel) << 24) | (getRed(pixel) << 16) | (getGreen(pixel) << 8)
            | getBlue(pixel);
    }

    public final int getRedMask() {
        return red_mask;
    }

    public final int getGreenMask() {
        return green_mask;
    }

    public final int getBlueMask() {
        return blue_mask;
    }

    public final int getAlphaMask() {
        return alpha_mask;
    }
}
