package java.awt;

import java.awt.image.AreaAveragingScaleFilter;
import java.awt.image.FilteredImageSource;
import java.awt.image.ImageFilter;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.image.ReplicateScaleFilter;

/** A picture made by an image producer; its size and pixels may arrive over time. */
public abstract class Image {
    /** What getProperty answers for a property that the image does not have. */
    public static final Object UndefinedProperty = new Object();

    public static final int SCALE_DEFAULT = 1;
    public static final int SCALE_FAST = 2;
    public static final int SCALE_SMOOTH = 4;
    public static final int SCALE_REPLICATE = 8;
    public static final int SCALE_AREA_AVERAGING = 16;

    public abstract int getWidth(ImageObserver observer);
    public abstract int getHeight(ImageObserver observer);
    public abstract ImageProducer getSource();
    public abstract Graphics getGraphics();
    public abstract Object getProperty(String name, ImageObserver observer);
    public abstract void flush();

    public Image getScaledInstance(int width, int height, int hints) {
        ImageFilter filter;
        if ((hints & (SCALE_SMOOTH | SCALE_AREA_AVERAGING)) != 0)
            filter = new AreaAveragingScaleFilter(width, height);
        else
            filter = new ReplicateScaleFilter(width, height);
        ImageProducer prod = new FilteredImageSource(getSource(), filter);
        return Toolkit.getDefaultToolkit().createImage(prod);
    }
}
