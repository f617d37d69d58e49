package java.awt.image;

import java.util.Hashtable;

/**
 * A consumer that stands between a producer and the real consumer and passes everything on
 * unchanged; filters override what they change. Each consumer gets its own copy of the filter.
 */
public class ImageFilter implements ImageConsumer, Cloneable {
    protected ImageConsumer consumer;

    public ImageFilter getFilterInstance(ImageConsumer ic) {
        ImageFilter instance = (ImageFilter) clone();
        instance.consumer = ic;
        return instance;
    }

    public void setDimensions(int width, int height) {
        consumer.setDimensions(width, height);
    }

    /** Passes the properties on with this filter added to their "filters" text. */
    public void setProperties(Hashtable props) {
        props = (Hashtable) props.clone();
        Object o = props.get("filters");
        if (o == null)
            props.put("filters", toString());
        else if (o instanceof String)
            props.put("filters", ((String) o) + toString());
        consumer.setProperties(props);
    }

    public void setColorModel(ColorModel model) {
        consumer.setColorModel(model);
    }

    public void setHints(int hints) {
        consumer.setHints(hints);
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, byte pixels[], int off,
                          int scansize) {
        consumer.setPixels(x, y, w, h, model, pixels, off, scansize);
    }

    public void setPixels(int x, int y, int w, int h, ColorModel model, int pixels[], int off,
                          int scansize) {
        consumer.setPixels(x, y, w, h, model, pixels, off, scansize);
    }

    public void imageComplete(int status) {
        consumer.imageComplete(status);
    }

    /** Asks the producer to send the pixels again, top down and left to right. */
    public void resendTopDownLeftRight(ImageProducer ip) {
        ip.requestTopDownLeftRightResend(this);
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }
}
