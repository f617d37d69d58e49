package sun.net.www.content.text;

import java.io.IOException;
import java.net.ContentHandler;
import java.net.URLConnection;

/** The content handler of "text/html": the content is a stream of its bytes. */
public class html extends ContentHandler {
    public html() {
    }

    public Object getContent(URLConnection uc) throws IOException {
        return new PlainTextInputStream(uc.getInputStream());
    }
}
