package sun.net.www.content.text;

import java.io.FilterInputStream;
import java.io.InputStream;

/** The content of a plain text resource: its bytes, as a stream. */
public class PlainTextInputStream extends FilterInputStream {
    PlainTextInputStream(InputStream in) {
        super(in);
    }
}
