package java.awt.image;

/** Makes the pixels of an image and hands them to its consumers. */
public interface ImageProducer {
    void addConsumer(ImageConsumer ic);
    boolean isConsumer(ImageConsumer ic);
    void removeConsumer(ImageConsumer ic);
    void startProduction(ImageConsumer ic);
    void requestTopDownLeftRightResend(ImageConsumer ic);
}
