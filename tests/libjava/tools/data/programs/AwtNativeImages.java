import com.corvel.awt.ByteArrayImageSource;
import com.corvel.awt.FMImpl;
import com.corvel.awt.ImageImpl;
import java.awt.Font;
import java.awt.Image;
import java.awt.image.ColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.IndexColorModel;
import java.awt.image.MemoryImageSource;
import java.awt.image.PixelGrabber;

/**
 * The plug-in's own image and font classes over their natives: images made from producers and
 * the flags that their observers see, bad pixel ranges, GIF and JPEG bytes decoded by the
 * browser's decoders, and the metrics of fonts.
 */
public class AwtNativeImages {
    /** A GIF of 2 x 1: a red pixel and a transparent one (index 1, blue in the palette). */
    static final String GIF = "474946383961" + "0200" + "0100" + "80" + "00" + "00"
            + "ff0000" + "0000ff" + "21f904" + "01" + "0000" + "01" + "00"
            + "2c" + "0000" + "0000" + "0200" + "0100" + "00" + "02" + "02440a" + "00" + "3b";
    /** A grey JPEG of 8 x 8, every sample 128: its DC terms are 0, so it decodes exactly. */
    static final String JPEG = "ffd8ffe000104a46494600010100000100010000ffdb004300030202030202"
            + "0303030304030304050805050404050a070706080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016"
            + "101113141515150c0f171816141812141514ffc0000b080008000801011100ffc40014000100000000"
            + "000000000000000000000000ffc40014100100000000000000000000000000000000ffda0008010100"
            + "003f003fffd9";

    static byte[] bytes(String hex) {
        byte[] out = new byte[hex.length() / 2];
        for (int i = 0; i < out.length; i++)
            out[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
        return out;
    }

    /** Records the flags that an image reports until it is done. */
    static class Watcher implements ImageObserver {
        int flags;

        public synchronized boolean imageUpdate(Image image, int how, int x, int y, int w, int h) {
            flags |= how;
            notifyAll();
            return (how & (ALLBITS | ERROR | ABORT)) == 0;
        }

        synchronized int waitForEnd(Image image) throws InterruptedException {
            image.getWidth(this);
            while ((flags & (ALLBITS | ERROR | ABORT)) == 0)
                wait();
            return flags;
        }
    }

    static String flagNames(int flags) {
        String[] names = {"WIDTH", "HEIGHT", "PROPERTIES", "SOMEBITS", "FRAMEBITS", "ALLBITS",
                "ERROR", "ABORT"};
        StringBuffer text = new StringBuffer();
        for (int i = 0; i < names.length; i++) {
            if ((flags & (1 << i)) != 0)
                text.append(text.length() == 0 ? "" : " ").append(names[i]);
        }
        return text.toString();
    }

    static String hex(int value) {
        String digits = Integer.toHexString(value);
        while (digits.length() < 8)
            digits = "0" + digits;
        return digits;
    }

    static void producedImages() throws InterruptedException {
        int[] rgb = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00FFFFFF};
        Image direct = new ImageImpl(new MemoryImageSource(2, 2, rgb, 0, 2));
        Watcher watcher = new Watcher();
        System.out.println("direct: " + flagNames(watcher.waitForEnd(direct)) + ", "
                + direct.getWidth(null) + " x " + direct.getHeight(null));

        byte[] r = {(byte) 255, 0}, g = {0, 0}, b = {0, (byte) 255};
        IndexColorModel palette = new IndexColorModel(1, 2, r, g, b, 1);
        Image indexed = new ImageImpl(new MemoryImageSource(2, 1, palette, new byte[] {0, 1}, 0, 2));
        System.out.println("indexed: " + flagNames(new Watcher().waitForEnd(indexed)));
        indexed.flush();
        System.out.println("after flush, produced again: " + indexed.getWidth(null));
    }

    /** Pixel arrays too short for their rectangle, or indexes past the palette, are refused. */
    static void badRanges() throws InterruptedException {
        byte[] r = {0, 0}, g = {0, 0}, b = {0, 0};
        IndexColorModel palette = new IndexColorModel(1, 2, r, g, b);
        ColorModel rgb = ColorModel.getRGBdefault();
        Object[][] cases = {
            {"too few pixels", rgb, new int[3], new Integer(0)},
            {"offset past the end", rgb, new int[4], new Integer(1)},
            {"index past the palette", palette, new int[] {0, 1, 300, 0}, new Integer(0)},
            {"byte indexes in range", palette, new byte[] {0, 1, 1, 0}, new Integer(0)},
        };
        for (int i = 0; i < cases.length; i++) {
            ImageImpl image = new ImageImpl(null);
            image.setDimensions(2, 2);
            ColorModel model = (ColorModel) cases[i][1];
            int offset = ((Integer) cases[i][3]).intValue();
            try {
                if (cases[i][2] instanceof int[])
                    image.setPixels(0, 0, 2, 2, model, (int[]) cases[i][2], offset, 2);
                else
                    image.setPixels(0, 0, 2, 2, model, (byte[]) cases[i][2], offset, 2);
                System.out.println(cases[i][0] + ": stored");
            } catch (IllegalArgumentException e) {
                System.out.println(cases[i][0] + ": IllegalArgumentException");
            }
        }
        Image failing = new ImageImpl(new MemoryImageSource(2, 2, new int[3], 0, 2));
        System.out.println("a producer's bad range: " + flagNames(new Watcher().waitForEnd(failing)));
    }

    static void decoded(String name, byte[] data) throws InterruptedException {
        ImageImpl image = new ImageImpl(new ByteArrayImageSource(data));
        int flags = new Watcher().waitForEnd(image);
        int w = image.getWidth(null), h = image.getHeight(null);
        System.out.println(name + ": " + flagNames(flags) + ", " + w + " x " + h);
        int[] pixels = new int[w * h];
        PixelGrabber grabber = new PixelGrabber(image.getSource(), 0, 0, w, h, pixels, 0, w);
        System.out.println(name + " grabbed: " + grabber.grabPixels());
        StringBuffer line = new StringBuffer(name + " pixels:");
        for (int i = 0; i < pixels.length && i < 4; i++)
            line.append(' ').append((pixels[i] >>> 24) == 0 ? "transparent" : hex(pixels[i]));
        System.out.println(line);
    }

    static void brokenBytes() throws InterruptedException {
        byte[] truncated = new byte[20];
        System.arraycopy(bytes(GIF), 0, truncated, 0, truncated.length);
        byte[][] cases = {truncated, "not an image at all".getBytes()};
        for (int i = 0; i < cases.length; i++) {
            Image image = new ImageImpl(new ByteArrayImageSource(cases[i]));
            System.out.println("broken " + i + ": " + flagNames(new Watcher().waitForEnd(image)));
        }
    }

    /** Metrics of the platform's fonts, measured on the screen. */
    static void metrics() {
        FMImpl plain = new FMImpl(new Font("Dialog", Font.PLAIN, 12));
        FMImpl big = new FMImpl(new Font("Dialog", Font.PLAIN, 24));
        FMImpl bold = new FMImpl(new Font("Dialog", Font.BOLD, 24));
        System.out.println("12 and 24: height " + plain.getHeight() + " " + big.getHeight()
                + ", ascent + descent " + (plain.getAscent() + plain.getDescent()) + " "
                + (big.getAscent() + big.getDescent()));
        System.out.println("empty and null strings: " + plain.stringWidth("") + " "
                + plain.stringWidth(null));
        System.out.println("a string is as wide as its letters: "
                + (plain.stringWidth("Wim") == plain.charWidth('W') + plain.charWidth('i')
                        + plain.charWidth('m')));
        System.out.println("W is wider than i: " + (plain.charWidth('W') > plain.charWidth('i')));
        System.out.println("the larger font is wider: "
                + (big.stringWidth("Brimlark") > plain.stringWidth("Brimlark")));
        System.out.println("bold is wider: "
                + (bold.stringWidth("Brimlark") > big.stringWidth("Brimlark")));
        System.out.println("no advance is wider than the widest: "
                + (big.charWidth('W') <= big.getMaxAdvance()));
    }

    public static void main(String[] args) throws InterruptedException {
        producedImages();
        badRanges();
        decoded("gif", bytes(GIF));
        decoded("jpeg", bytes(JPEG));
        brokenBytes();
        metrics();
    }
}
