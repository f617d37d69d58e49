package sun.net.www.content.text;

import java.io.IOException;
import java.net.ContentHandler;
import java.net.URLConnection;

/** The content handler of "text/plain": the content is a stream of its bytes. */
public class plain extends ContentHandler {
    public plain() {
    }

    public Object getContent(URLConnection uc) throws IOException {
        return new PlainTextInputStream(uc.getInputStream());
    }
}
