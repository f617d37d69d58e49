package java.awt.image;

/** Turns pixel values into alpha, red, green and blue. */
public abstract class ColorModel {
    private static ColorModel RGBdefault;

    protected int pixel_bits;

    /** 0xAARRGGBB, the model of the int pixels that programs make. */
    public static ColorModel getRGBdefault() {
        if (RGBdefault == null)
            RGBdefault = new DirectColorModel(32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000);
        return RGBdefault;
    }

    public ColorModel(int bits) {
        pixel_bits = bits;
    }

    public int getPixelSize() {
        return pixel_bits;
    }

    public abstract int getRed(int pixel);
    public abstract int getGreen(int pixel);
    public abstract int getBlue(int pixel);
    public abstract int getAlpha(int pixel);

    public int getRGB(int pixel) {
        return (getAlpha(pixel) << 24) | (getRed(pixel) << 16) | (getGreen(pixel) << 8)
            | getBlue(pixel);
    }

    // Bound through JNI, as the image's table says; the native side keeps no data for a colour
    // model, so nothing calls it.
    private native void deletepData();
}
