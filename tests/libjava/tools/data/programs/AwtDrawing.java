import java.awt.Color;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.MediaTracker;
import java.awt.Rectangle;
import java.awt.Shape;
import java.awt.image.DirectColorModel;
import java.awt.image.IndexColorModel;
import java.awt.image.MemoryImageSource;
import java.awt.image.PixelGrabber;

/**
 * Drawing into offscreen images, read back through their sources: lines and rectangles to the
 * pixel, clears, copies, XOR, clips (an empty one included), and images of memory sources in
 * direct and indexed colour models drawn plain, with a background, stretched and mirrored. Every
 * colour is one that 5-6-5 pixels hold exactly.
 */
public class AwtDrawing {
    static final int W = 24;
    static final int H = 8;
    static Frame frame;

    static char letter(int rgb) {
        switch (rgb & 0xFFFFFF) {
        case 0xFFFFFF: return '.';
        case 0x000000: return '#';
        case 0xFF0000: return 'R';
        case 0x00FF00: return 'G';
        case 0x0000FF: return 'B';
        case 0xFFFF00: return 'Y';
        case 0x00FFFF: return 'C';
        case 0xFF00FF: return 'M';
        default: return '?';
        }
    }

    static void show(String name, Image image, int w, int h) throws InterruptedException {
        int[] pixels = new int[w * h];
        new PixelGrabber(image, 0, 0, w, h, pixels, 0, w).grabPixels();
        System.out.println("== " + name);
        StringBuffer row = new StringBuffer();
        for (int i = 0; i < pixels.length; i++) {
            row.append(letter(pixels[i]));
            if (i % w == w - 1) {
                System.out.println(row);
                row.setLength(0);
            }
        }
    }

    static Image fresh(Color fill) {
        Image image = frame.createImage(W, H);
        Graphics g = image.getGraphics();
        g.setColor(fill);
        g.fillRect(0, 0, W, H);
        g.dispose();
        return image;
    }

    static Image made(MemoryImageSource source) throws InterruptedException {
        Image image = frame.getToolkit().createImage(source);
        MediaTracker tracker = new MediaTracker(frame);
        tracker.addImage(image, 0);
        tracker.waitForAll();
        return image;
    }

    static void primitives() throws InterruptedException {
        Image image = fresh(Color.white);
        Graphics g = image.getGraphics();
        g.setColor(Color.red);
        g.fillRect(1, 1, 3, 2);
        g.setColor(Color.blue);
        g.drawRect(6, 1, 3, 2);
        g.setColor(Color.black);
        g.drawLine(12, 1, 12, 1);
        g.drawLine(14, 1, 18, 1);
        g.drawLine(14, 3, 14, 6);
        g.setColor(Color.green);
        g.fillRect(20, 1, -2, 3);
        g.drawRect(20, 5, 0, 0);
        show("lines and rectangles", image, W, H);
    }

    static void clearsCopiesAndXor() throws InterruptedException {
        Image image = fresh(Color.white);
        Graphics g = image.getGraphics();
        g.clearRect(1, 1, 4, 2);
        g.setColor(Color.red);
        g.fillRect(8, 1, 3, 3);
        g.copyArea(8, 1, 3, 3, 2, 1);
        g.setColor(Color.blue);
        g.fillRect(16, 1, 4, 4);
        g.setXORMode(Color.white);
        g.setColor(Color.yellow);
        g.fillRect(17, 2, 4, 4);
        g.drawLine(1, 6, 5, 6);
        g.drawLine(3, 6, 7, 6);
        g.drawLine(3, 6, 7, 6);
        g.setPaintMode();
        g.drawLine(9, 6, 10, 6);
        show("clears, copies and XOR", image, W, H);
        System.out.println("colour after XOR " + g.getColor());
    }

    static void clips() throws InterruptedException {
        Image image = fresh(Color.white);
        Graphics g = image.getGraphics();
        System.out.println("no clip " + g.getClipBounds());
        g.clipRect(2, 2, 10, 4);
        g.clipRect(5, 0, 20, 4);
        System.out.println("two clips " + g.getClipBounds());
        g.setColor(Color.red);
        g.fillRect(0, 0, W, H);
        g.translate(3, 1);
        System.out.println("translated " + g.getClipBounds());
        Graphics inside = g.create(4, 1, 2, 5);
        System.out.println("created inside " + inside.getClipBounds());
        inside.setColor(Color.blue);
        inside.fillRect(-5, -5, 20, 20);
        inside.dispose();
        Graphics outside = g.create(10, 4, 3, 3);
        System.out.println("created outside has a clip " + (outside.getClipBounds() != null));
        outside.fillRect(-10, -10, 100, 100);
        outside.dispose();
        g.setClip(0, 0, 0, 0);
        Shape empty = g.getClip();
        System.out.println("empty " + g.getClipBounds() + " " + empty);
        g.setClip(null);
        System.out.println("cleared " + g.getClipBounds());
        g.setClip(empty);
        g.setColor(Color.green);
        g.fillRect(-10, -10, 100, 100);
        g.setClip(null);
        g.fillRect(-3, 5, 2, 1);
        show("clips", image, W, H);
    }

    static void images() throws InterruptedException {
        // Red, transparent, blue over green, blue, transparent.
        int[] argb = {0xFFFF0000, 0x00000000, 0xFF0000FF, 0xFF00FF00, 0xFF0000FF, 0x00FFFFFF};
        Image sprite = made(new MemoryImageSource(3, 2, argb, 0, 3));
        Image image = fresh(Color.black);
        Graphics g = image.getGraphics();
        g.drawImage(sprite, 1, 1, null);
        g.drawImage(sprite, 5, 1, Color.yellow, null);
        g.drawImage(sprite, 9, 1, 6, 4, null);
        g.drawImage(sprite, 16, 1, 19, 3, 0, 0, 3, 2, null);
        g.drawImage(sprite, 20, 1, 23, 3, 3, 0, 0, 2, null);
        g.drawImage(sprite, 1, 5, 4, 7, 0, 2, 3, 0, null);
        Image offscreen = frame.createImage(4, 3);
        Graphics og = offscreen.getGraphics();
        og.setColor(Color.blue);
        og.fillRect(0, 0, 2, 3);
        og.dispose();
        g.drawImage(offscreen, 16, 5, null);
        show("images", image, W, H);
    }

    static void colourModels() throws InterruptedException {
        Image image = fresh(Color.white);
        Graphics g = image.getGraphics();
        int[] rgb565 = {0xF800, 0x07E0, 0x001F, 0xFFFF};
        g.drawImage(made(new MemoryImageSource(4, 1,
                new DirectColorModel(16, 0xF800, 0x7E0, 0x1F), rgb565, 0, 4)), 1, 1, null);
        int[] argb1555 = {0xFC00, 0x7C00, 0x83E0, 0x801F, 0xFFFF};
        g.drawImage(made(new MemoryImageSource(5, 1,
                new DirectColorModel(16, 0x7C00, 0x3E0, 0x1F, 0x8000), argb1555, 0, 5)), 6, 1,
                null);
        int[] bgr = {0xFF, 0xFF00, 0xFF0000, 0};
        g.drawImage(made(new MemoryImageSource(4, 1,
                new DirectColorModel(24, 0xFF, 0xFF00, 0xFF0000), bgr, 0, 4)), 12, 1, null);
        int[] rgb332 = {0xE0, 0x1C, 0x03, 0xFF, 0xFC};
        g.drawImage(made(new MemoryImageSource(5, 1,
                new DirectColorModel(8, 0xE0, 0x1C, 0x03), rgb332, 0, 5)), 17, 1, null);
        int[] bits = {0x9, 0x5, 0x3, 0x8, 0xF};
        g.drawImage(made(new MemoryImageSource(5, 1,
                new DirectColorModel(4, 0x8, 0x4, 0x2, 0x1), bits, 0, 5)), 1, 3, null);
        byte[] red = {(byte) 255, 0, 0, (byte) 255};
        byte[] green = {0, (byte) 255, 0, (byte) 255};
        byte[] blue = {0, 0, (byte) 255, 0};
        byte[] indexes = {0, 1, 2, 3, 3, 2, 1, 0};
        g.drawImage(made(new MemoryImageSource(4, 2,
                new IndexColorModel(2, 4, red, green, blue, 2), indexes, 0, 4)), 7, 3, null);
        show("colour models", image, W, H);
    }

    public static void main(String[] args) throws InterruptedException {
        frame = new Frame("Drawing");
        frame.setBackground(Color.yellow);
        frame.setForeground(Color.black);
        frame.setSize(100, 100);
        frame.addNotify();
        primitives();
        clearsCopiesAndXor();
        clips();
        images();
        colourModels();
        System.exit(0);
    }
}
