import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.net.URLConnection;
import java.util.Hashtable;

import sun.net.www.protocol.appletresource.AppletResourceConnection;

// Entries of an applet's archive read through "appletresource:" URLs, as the applet class loader
// hands them out.
public class ArchiveEntries {
    static void show(String file) {
        try {
            URLConnection c = new URL("appletresource", "h", -1, file).openConnection();
            InputStream in = c.getInputStream();
            StringBuffer text = new StringBuffer();
            for (int b; (b = in.read()) >= 0;) {
                text.append(b < ' ' || b > '~' ? '.' : (char) b);
            }
            System.out.println(file + ": " + c.getContentType() + " " + c.getContentLength()
                    + " '" + text + "'");
        } catch (IOException e) {
            System.out.println(file + ": " + e.getClass().getName());
        }
    }

    public static void main(String[] args) throws Exception {
        Hashtable entries = new Hashtable();
        entries.put(new URL("http://h/app/notes/t.txt"), "text".getBytes());
        entries.put(new URL("http://h/app/pic"), "GIF89a\001\000".getBytes());
        AppletResourceConnection.setEntries(entries);
        show("/http://h/app//+/notes/t.txt");
        show("/http://h/app/notes//+/t.txt");
        show("/http://h/app//+/pic");
        show("/http://h/app//+/missing.txt");
        show("/http://h/app//+/../app/notes/t.txt");
        show("/no-mark");
    }
}
