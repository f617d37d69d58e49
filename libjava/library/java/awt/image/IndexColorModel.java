package java.awt.image;

/**
 * Pixels that index a table of colours. One index may be transparent; a table given without
 * alpha is opaque. The table holds at least 256 entries, those past the given ones transparent
 * black, so that every byte pixel finds one.
 */
public class IndexColorModel extends ColorModel {
    private static final int MAX_BITS = 16;
    private static final int BYTE_PIXELS = 256;
    private static final int OPAQUE = 0xff000000;

    private int rgb[];
    private int map_size;
    private int transparent_index = -1;

    public IndexColorModel(int bits, int size, byte r[], byte g[], byte b[]) {
        this(bits, size, r, g, b, -1);
    }

    public IndexColorModel(int bits, int size, byte r[], byte g[], byte b[], int trans) {
        super(bits);
        setUp(bits, size);
        for (int i = 0; i < size; i++)
            rgb[i] = OPAQUE | ((r[i] & 0xff) << 16) | ((g[i] & 0xff) << 8) | (b[i] & 0xff);
        setTransparentPixel(trans);
    }

    public IndexColorModel(int bits, int size, byte r[], byte g[], byte b[], byte a[]) {
        super(bits);
        setUp(bits, size);
        for (int i = 0; i < size; i++)
            rgb[i] = ((a[i] & 0xff) << 24) | ((r[i] & 0xff) << 16) | ((g[i] & 0xff) << 8)
                | (b[i] & 0xff);
        findTransparentPixel();
    }

    public IndexColorModel(int bits, int size, byte cmap[], int start, boolean hasalpha) {
        this(bits, size, cmap, start, hasalpha, -1);
    }

    /** A table of interleaved red, green, blue (and alpha) bytes from start. */
    public IndexColorModel(int bits, int size, byte cmap[], int start, boolean hasalpha,
                           int trans) {
        super(bits);
        setUp(bits, size);
        int j = start;
        for (int i = 0; i < size; i++) {
            int value = ((cmap[j] & 0xff) << 16) | ((cmap[j + 1] & 0xff) << 8)
                | (cmap[j + 2] & 0xff);
            j += 3;
            if (hasalpha)
                value |= (cmap[j++] & 0xff) << 24;
            else
                value |= OPAQUE;
            rgb[i] = value;
        }
        setTransparentPixel(trans);
        if (transparent_index < 0)
            findTransparentPixel();
    }

    private void setUp(int bits, int size) {
        if (bits < 1 || bits > MAX_BITS)
            throw new IllegalArgumentException("Number of bits must be between 1 and 16.");
        if (size < 0)
            throw new IllegalArgumentException("Map size (" + size + ") must be >= 0");
        map_size = size;
        rgb = new int[Math.max(size, BYTE_PIXELS)];
    }

    private void setTransparentPixel(int trans) {
        if (trans >= 0 && trans < map_size) {
            rgb[trans] &= ~OPAQUE;
            transparent_index = trans;
        }
    }

    /** Without an index given, the first entry of no alpha is the transparent one. */
    private void findTransparentPixel() {
        for (int i = 0; i < map_size; i++) {
            if ((rgb[i] & OPAQUE) == 0) {
                transparent_index = i;
                return;
            }
        }
    }

    public final int getMapSize() {
        return map_size;
    }

    /** The transparent index, or -1 when there is none. */
    public final int getTransparentPixel() {
        return transparent_index;
    }

    public final void getReds(byte r[]) {
        for (int i = 0; i < map_size; i++)
            r[i] = (byte) (rgb[i] >> 16);
    }

    public final void getGreens(byte g[]) {
        for (int i = 0; i < map_size; i++)
            g[i] = (byte) (rgb[i] >> 8);
    }

    public final void getBlues(byte b[]) {
        for (int i = 0; i < map_size; i++)
            b[i] = (byte) rgb[i];
    }

    public final void getAlphas(byte a[]) {
        for (int i = 0; i < map_size; i++)
            a[i] = (byte) (rgb[i] >> 24);
    }

    public final int getRed(int pixel) {
        return (rgb[pixel] >> 16) & 0xff;
    }

    public final int getGreen(int pixel) {
        return (rgb[pixel] >> 8) & 0xff;
    }

    public final int getBlue(int pixel) {
        return rgb[pixel] & 0xff;
    }

    public final int getAlpha(int pixel) {
        return (rgb[pixel] >> 24) & 0xff;
    }

    public final int getRGB(int pixel) {
        return rgb[pixel];
    }
}
