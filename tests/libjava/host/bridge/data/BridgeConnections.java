import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URL;
import java.net.URLConnection;

import com.corvel.net.BLURLConn;
import com.corvel.net.BLURLFactory;

// HTTP connections of an applet through the browser's network stack, against the loopback
// server whose address is the first argument. Each step prints what the applet sees; the test
// checks what the server received.
public class BridgeConnections {
    static String base;

    static URL at(String path) throws IOException {
        return new URL(base + path);
    }

    static String text(InputStream in) throws IOException {
        StringBuffer text = new StringBuffer();
        byte[] chunk = new byte[5];
        for (int n; (n = in.read(chunk, 0, chunk.length)) > 0;) {
            text.append(new String(chunk, 0, 0, n));
        }
        return text.toString();
    }

    static void failing(String label, URLConnection c) {
        try {
            InputStream in = c.getInputStream();
            System.out.println(label + ": read '" + text(in) + "'");
        } catch (IOException e) {
            System.out.println(label + ": " + e.getClass().getName());
        }
    }

    public static void main(String[] args) throws Exception {
        base = args[0];
        BLURLFactory.registerBLURL();

        URLConnection get = at("/note").openConnection();
        System.out.println("kind " + get.getClass().getName());
        System.out.println("get: '" + text(get.getInputStream()) + "' type "
                + get.getContentType() + " first " + get.getHeaderField("X-First") + " length "
                + get.getContentLength() + " key0 " + get.getHeaderFieldKey(0));
        System.out.println("proxy " + ((BLURLConn) get).usingProxy());
        try {
            get.setRequestProperty("X-Late", "1");
        } catch (IllegalAccessError e) {
            System.out.println("late property: " + e.getMessage());
        }

        // Names match whole, and a value may follow its colon without a blank.
        URLConnection named = at("/headers").openConnection();
        System.out.println("headers: type " + named.getContentType() + " tight "
                + named.getHeaderField("X-Tight") + " key1 " + named.getHeaderFieldKey(1));
        // Every line by its index, a name given twice with each of its values.
        StringBuffer lines = new StringBuffer("by index:");
        for (int i = 0; named.getHeaderFieldKey(i) != null; i++) {
            lines.append(' ').append(named.getHeaderFieldKey(i)).append('=')
                    .append(named.getHeaderField(i));
        }
        System.out.println(lines + " past " + named.getHeaderField(99));
        text(named.getInputStream());

        URLConnection post = at("/echo").openConnection();
        post.setDoOutput(true);
        post.setRequestProperty("Content-Type", "application/x-www-form-urlencoded");
        OutputStream out = post.getOutputStream();
        out.write("a=1&b=".getBytes());
        out.write('2');
        out.close();
        System.out.println("post: '" + text(post.getInputStream()) + "'");

        // Output that is never closed goes when the response is asked for.
        URLConnection unclosed = at("/echo").openConnection();
        unclosed.setDoOutput(true);
        unclosed.getOutputStream().write("left open".getBytes());
        System.out.println("unclosed: '" + text(unclosed.getInputStream()) + "'");

        URLConnection exact = at("/sixteen").openConnection();
        InputStream in = exact.getInputStream();
        byte[] sixteen = new byte[16];
        System.out.println("exact: " + in.read(sixteen, 0, 16) + " then " + in.read());

        URLConnection cut = at("/cut").openConnection();
        InputStream cutIn = cut.getInputStream();
        try {
            System.out.println("cut: read '" + text(cutIn) + "' as if whole");
        } catch (IOException e) {
            System.out.println("cut: " + e.getClass().getName());
        }

        URLConnection missing = at("/missing").openConnection();
        failing("missing", missing);
        System.out.println("missing length " + missing.getContentLength());

        URLConnection split = at("/split").openConnection();
        split.setRequestProperty("X-Evil", "1\r\nX-Injected: yes");
        failing("split header", split);
        URLConnection wide = at("/wide").openConnection();
        wide.setRequestProperty("X-Evil", "1\u010d\u010aX-Injected: yes");
        failing("narrowed header", wide);

        System.out.println("file kind "
                + BLURLConn.open(new URL("file:/"), false, false).getClass().getName());

        placesAreShared();

        System.setSecurityManager(new SecurityManager() {
            public void checkConnect(String host, int port) {
                throw new SecurityException("no connections to " + host);
            }
        });
        try {
            at("/refused").openConnection().getInputStream();
            System.out.println("refused: connected");
        } catch (SecurityException e) {
            System.out.println("refused: " + e.getMessage());
        }
    }

    /**
     * Three connections hold the places; a fourth, on its own thread, waits until one of them
     * has read its body to the end.
     */
    static void placesAreShared() throws Exception {
        final InputStream[] held = new InputStream[3];
        for (int i = 0; i < held.length; i++) {
            held[i] = at("/note").openConnection().getInputStream();
        }
        final StringBuffer log = new StringBuffer();
        Thread fourth = new Thread() {
            public void run() {
                try {
                    URLConnection c = at("/note").openConnection();
                    c.connect();
                    log.append("fourth connected;");
                    text(c.getInputStream());
                } catch (IOException e) {
                    log.append(e.toString());
                }
            }
        };
        fourth.start();
        for (int i = 0; i < 50; i++) {
            Thread.yield();
        }
        log.append("first read;");
        text(held[0]);
        fourth.join();
        System.out.println("places: " + log);
        text(held[1]);
        text(held[2]);
    }
}
