package com.corvel.awt;

/** The producer of an image whose encoded bytes are in memory: Toolkit.createImage(byte[]). */
public class ByteArrayImageSource extends ImgPImpl {
    private final byte[] data;
    private final int offset;
    private final int length;

    public ByteArrayImageSource(byte[] data) {
        this(data, 0, data.length);
    }

    /** The bytes from offset on; a range outside the array is refused at once. */
    public ByteArrayImageSource(byte[] data, int offset, int length) {
        if (offset < 0 || length < 0 || offset > data.length - length)
            throw new ArrayIndexOutOfBoundsException();
        this.data = data;
        this.offset = offset;
        this.length = length;
    }

    protected ImageIS open() {
        return new ImageIS(data, offset, length);
    }
}
