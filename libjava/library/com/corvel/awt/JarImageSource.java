package com.corvel.awt;

/** The producer of an image that an applet's archive holds: its bytes, read from the archive. */
public class JarImageSource extends ByteArrayImageSource {
    /** The entry's name in the archive, for messages. */
    private final String name;

    public JarImageSource(String name, byte[] data) {
        super(data);
        this.name = name;
    }

    public String toString() {
        return getClass().getName() + "[" + name + "]";
    }
}
