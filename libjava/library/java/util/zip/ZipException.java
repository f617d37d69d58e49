package java.util.zip;

import java.io.IOException;

/** A zip or gzip archive that cannot be read or written as asked. */
public class ZipException extends IOException {
    public ZipException() {
        super();
    }

    public ZipException(String s) {
        super(s);
    }
}
