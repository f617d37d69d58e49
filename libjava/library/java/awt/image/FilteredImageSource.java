package java.awt.image;

import java.util.Hashtable;

/** A producer that hands another producer's image through a filter, one copy per consumer. */
public class FilteredImageSource implements ImageProducer {
    ImageProducer src;
    ImageFilter filter;
    /** The filter copy of each consumer. */
    private Hashtable proxies;

    public FilteredImageSource(ImageProducer orig, ImageFilter imgf) {
        src = orig;
        filter = imgf;
    }

    public synchronized void addConsumer(ImageConsumer ic) {
        if (proxies == null)
            proxies = new Hashtable();
        if (!proxies.containsKey(ic)) {
            ImageFilter imgf = filter.getFilterInstance(ic);
            proxies.put(ic, imgf);
            src.addConsumer(imgf);
        }
    }

    public synchronized boolean isConsumer(ImageConsumer ic) {
        return proxies != null && proxies.containsKey(ic);
    }

    public synchronized void removeConsumer(ImageConsumer ic) {
        if (proxies == null)
            return;
        ImageFilter imgf = (ImageFilter) proxies.get(ic);
        if (imgf != null) {
            src.removeConsumer(imgf);
            proxies.remove(ic);
            if (proxies.isEmpty())
                proxies = null;
        }
    }

    public void startProduction(ImageConsumer ic) {
        ImageFilter imgf;
        synchronized (this) {
            if (proxies == null)
                proxies = new Hashtable();
            imgf = (ImageFilter) proxies.get(ic);
            if (imgf == null) {
                imgf = filter.getFilterInstance(ic);
                proxies.put(ic, imgf);
            }
        }
        src.startProduction(imgf);
    }

    public synchronized void requestTopDownLeftRightResend(ImageConsumer ic) {
        if (proxies == null)
            return;
        ImageFilter imgf = (ImageFilter) proxies.get(ic);
        if (imgf != null)
            imgf.resendTopDownLeftRight(src);
    }
}
