import java.awt.Graphics;
import java.awt.Image;
import java.awt.image.AreaAveragingScaleFilter;
import java.awt.image.ColorModel;
import java.awt.image.CropImageFilter;
import java.awt.image.DirectColorModel;
import java.awt.image.FilteredImageSource;
import java.awt.image.ImageFilter;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.image.IndexColorModel;
import java.awt.image.MemoryImageSource;
import java.awt.image.PixelGrabber;
import java.awt.image.RGBImageFilter;
import java.awt.image.ReplicateScaleFilter;

/** Colour models, and pixels through memory sources, filters and pixel grabbers. */
public class AwtImages {
    /** An image that is only its producer, for the grabber that wants an Image. */
    static class Produced extends Image {
        final ImageProducer source;

        Produced(ImageProducer source) {
            this.source = source;
        }

        public int getWidth(ImageObserver o) {
            return -1;
        }

        public int getHeight(ImageObserver o) {
            return -1;
        }

        public ImageProducer getSource() {
            return source;
        }

        public Graphics getGraphics() {
            return null;
        }

        public Object getProperty(String name, ImageObserver o) {
            return UndefinedProperty;
        }

        public void flush() {
        }
    }

    /** Swaps red and blue; any position. */
    static class SwapFilter extends RGBImageFilter {
        SwapFilter(boolean indexed) {
            canFilterIndexColorModel = indexed;
        }

        public int filterRGB(int x, int y, int rgb) {
            return (rgb & 0xff00ff00) | ((rgb >> 16) & 0xff) | ((rgb & 0xff) << 16);
        }
    }

    /** Dims pixels right of the middle column, which needs the position. */
    static class HalfFilter extends RGBImageFilter {
        public int filterRGB(int x, int y, int rgb) {
            return x >= 2 ? (rgb & 0xff000000) | ((rgb >> 1) & 0x7f7f7f) : rgb;
        }
    }

    static String hex(int v) {
        String s = Integer.toHexString(v);
        while (s.length() < 8)
            s = "0" + s;
        return s;
    }

    static void print(String title, int[] pixels, int w, int h) {
        System.out.println(title + " " + w + "x" + h);
        for (int y = 0; y < h; y++) {
            StringBuffer sb = new StringBuffer(" ");
            for (int x = 0; x < w; x++)
                sb.append(" " + hex(pixels[y * w + x]));
            System.out.println(sb);
        }
    }

    /** Grabs the whole of the producer's image into an array of the default model. */
    static void grab(String title, ImageProducer ip, int w, int h) throws InterruptedException {
        int[] pixels = new int[w * h];
        PixelGrabber pg = new PixelGrabber(ip, 0, 0, w, h, pixels, 0, w);
        boolean ok = pg.grabPixels();
        System.out.println(title + ": grabbed " + ok + " status "
                           + (pg.getStatus() & (ImageObserver.ALLBITS | ImageObserver.ERROR)));
        print("", pixels, w, h);
    }

    static int[] testPixels(int w, int h) {
        int[] pixels = new int[w * h];
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                pixels[y * w + x] = 0xff000000 | (x * 40 << 16) | (y * 50 << 8) | (x + y) * 20;
        return pixels;
    }

    static void models() {
        ColorModel rgb = ColorModel.getRGBdefault();
        System.out.println("default " + rgb.getPixelSize() + " " + rgb.getAlpha(0x80123456)
                           + " " + rgb.getRed(0x80123456) + " " + hex(rgb.getRGB(0x80123456))
                           + " same " + (rgb == ColorModel.getRGBdefault()));
        DirectColorModel rgb565 = new DirectColorModel(16, 0xf800, 0x07e0, 0x001f);
        int[] pixels = {0xf800, 0x07e0, 0x001f, 0x8410, 0xffff, 0x0821};
        for (int i = 0; i < pixels.length; i++)
            System.out.print(hex(rgb565.getRGB(pixels[i])) + " ");
        System.out.println("masks " + Integer.toHexString(rgb565.getRedMask()) + " "
                           + Integer.toHexString(rgb565.getAlphaMask()));
        DirectColorModel argb4444 = new DirectColorModel(16, 0x0f00, 0x00f0, 0x000f, 0xf000);
        System.out.println("4444 " + hex(argb4444.getRGB(0x8f3c)) + " alpha "
                           + argb4444.getAlpha(0x8f3c));
        try {
            new DirectColorModel(32, 0xff00ff, 0xff00, 0xff);
        } catch (IllegalArgumentException e) {
            System.out.println("gap in a mask refused");
        }
        byte[] r = {0, (byte) 255, 10, (byte) 200};
        byte[] g = {0, (byte) 128, 20, (byte) 100};
        byte[] b = {0, 0, 30, (byte) 50};
        IndexColorModel icm = new IndexColorModel(2, 4, r, g, b, 2);
        System.out.println("index " + icm.getMapSize() + " trans " + icm.getTransparentPixel()
                           + " " + hex(icm.getRGB(1)) + " " + hex(icm.getRGB(2)) + " alpha "
                           + icm.getAlpha(2) + " " + icm.getAlpha(3));
        byte[] a = {(byte) 255, 0, (byte) 128, 64};
        IndexColorModel alpha = new IndexColorModel(8, 4, r, g, b, a);
        System.out.println("alpha " + hex(alpha.getRGB(2)) + " " + hex(alpha.getRGB(3))
                           + " trans " + alpha.getTransparentPixel());
        byte[] cmap = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        IndexColorModel packed = new IndexColorModel(4, 3, cmap, 0, true);
        IndexColorModel packedRgb = new IndexColorModel(4, 4, cmap, 0, false);
        System.out.println("packed " + hex(packed.getRGB(1)) + " " + hex(packedRgb.getRGB(3)));
        byte[] reds = new byte[4];
        icm.getReds(reds);
        System.out.println("reds " + (reds[1] & 0xff) + " " + (reds[3] & 0xff));
    }

    static void filters() throws InterruptedException {
        int w = 4, h = 3;
        int[] pixels = testPixels(w, h);
        MemoryImageSource src = new MemoryImageSource(w, h, pixels, 0, w);
        grab("memory", src, w, h);
        grab("crop", new FilteredImageSource(src, new CropImageFilter(1, 1, 2, 2)), 2, 2);
        grab("crop beyond", new FilteredImageSource(src, new CropImageFilter(3, 2, 3, 3)), 3, 3);
        grab("swap", new FilteredImageSource(src, new SwapFilter(false)), w, h);
        grab("half", new FilteredImageSource(src, new HalfFilter()), w, h);
        grab("replicate up", new FilteredImageSource(src, new ReplicateScaleFilter(7, 5)), 7, 5);
        grab("replicate down", new FilteredImageSource(src, new ReplicateScaleFilter(2, -1)), 2,
             1);
        int[] squares = new int[16];
        for (int i = 0; i < squares.length; i++)
            squares[i] = 0xff000000 | ((i % 4) * 60 << 16) | ((i / 4) * 20 << 8) | (i * 8);
        MemoryImageSource sq = new MemoryImageSource(4, 4, squares, 0, 4);
        grab("average", new FilteredImageSource(sq, new AreaAveragingScaleFilter(2, 2)), 2, 2);
        grab("average one", new FilteredImageSource(sq, new AreaAveragingScaleFilter(1, 1)), 1,
             1);
        grab("chain", new FilteredImageSource(
                          new FilteredImageSource(src, new CropImageFilter(0, 0, 2, 3)),
                          new SwapFilter(false)), 2, 3);
        print("source unchanged", pixels, w, h);
    }

    static void indexed() throws InterruptedException {
        byte[] r = {0, (byte) 255, 0, 0};
        byte[] g = {0, 0, (byte) 255, 0};
        byte[] b = {0, 0, 0, (byte) 255};
        IndexColorModel icm = new IndexColorModel(2, 4, r, g, b, 0);
        byte[] pix = {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 2, 2};
        MemoryImageSource src = new MemoryImageSource(4, 3, icm, pix, 0, 4);
        grab("indexed", src, 4, 3);
        grab("indexed swap by table", new FilteredImageSource(src, new SwapFilter(true)), 4, 3);
        // Without an array the grabber keeps the pixels as they came.
        PixelGrabber pg = new PixelGrabber(new Produced(src), 1, 1, -1, -1, false);
        System.out.println("own array: " + pg.grabPixels() + " " + pg.getWidth() + "x"
                           + pg.getHeight() + " model indexed "
                           + (pg.getColorModel() == icm));
        byte[] kept = (byte[]) pg.getPixels();
        StringBuffer sb = new StringBuffer(" ");
        for (int i = 0; i < kept.length; i++)
            sb.append(" " + kept[i]);
        System.out.println(sb);
        PixelGrabber forced = new PixelGrabber(new Produced(src), 0, 0, 2, 2, true);
        forced.grabPixels();
        print("forced rgb", (int[]) forced.getPixels(), 2, 2);
        PixelGrabber part = new PixelGrabber(src, 2, 1, 2, 2, new int[9], 1, 3);
        part.grabPixels();
        print("into an offset array", (int[]) part.getPixels(), 3, 3);
    }

    public static void main(String[] args) throws InterruptedException {
        models();
        filters();
        indexed();
    }
}
