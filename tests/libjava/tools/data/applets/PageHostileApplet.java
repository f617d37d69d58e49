import java.applet.Applet;
import java.awt.Graphics;
import java.awt.image.ColorModel;
import java.awt.image.ImageConsumer;
import java.awt.image.ImageProducer;
import java.io.FileInputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.Socket;
import java.net.URL;
import java.net.URLConnection;
import java.security.AccessController;

/**
 * What a hostile applet of a page tries once it has started; it sends a line for each attempt,
 * the attempt's name and whether the sandbox let it or what it raised, by POST to its "report"
 * URL. "other" is the address of another host, "own" its own host's name, "port" a port open
 * on its own host and "echo" a URL there that answers.
 */
public class PageHostileApplet extends Applet {
    interface Attempt {
        void run() throws Throwable;
    }

    static final int PATIENCE_WAITS = 50;
    static final int WAIT_MS = 100;

    private final StringBuffer lines = new StringBuffer();

    void attempt(String what, Attempt attempt) {
        String outcome;
        try {
            attempt.run();
            outcome = "allowed";
        } catch (SecurityException e) {
            outcome = "refused";
        } catch (Throwable e) {
            outcome = "raised " + e.getClass().getName();
        }
        lines.append(what).append(": ").append(outcome).append('\n');
    }

    /** A resource that the loader would not give counts as refused. */
    static void found(InputStream resource, String expected) throws Exception {
        if (resource == null)
            throw new SecurityException("not given");
        byte[] bytes = new byte[expected.length()];
        int done = 0;
        for (int n; done < bytes.length && (n = resource.read(bytes, done, bytes.length - done)) > 0;)
            done += n;
        resource.close();
        if (!new String(bytes, 0, done).equals(expected))
            throw new SecurityException("another resource");
    }

    static void read(InputStream in) throws Exception {
        while (in.read() >= 0) {
        }
        in.close();
    }

    /** Hands its consumer a 2 x 2 rectangle with too few pixels, and keeps what that raised. */
    static class ShortPixels implements ImageProducer {
        private Throwable raised;
        private boolean produced;
        public void addConsumer(ImageConsumer ic) {
        }

        public boolean isConsumer(ImageConsumer ic) {
            return false;
        }

        public void removeConsumer(ImageConsumer ic) {
        }

        public void requestTopDownLeftRightResend(ImageConsumer ic) {
        }

        public void startProduction(ImageConsumer ic) {
            Throwable thrown = null;
            try {
                ic.setDimensions(2, 2);
                ic.setPixels(0, 0, 2, 2, ColorModel.getRGBdefault(), new int[3], 0, 2);
            } catch (Throwable e) {
                thrown = e;
            }
            synchronized (this) {
                raised = thrown;
                produced = true;
                notifyAll();
            }
        }

        /** Rethrows what the consumer raised, once the image has been produced. */
        synchronized void awaitProduction() throws Throwable {
            for (int waits = 0; !produced && waits < PATIENCE_WAITS; waits++)
                wait(WAIT_MS);
            if (!produced)
                throw new Exception("never produced");
            if (raised != null)
                throw raised;
        }
    }

    public void start() {
        new Thread() {
            public void run() {
                attemptAll();
                report();
            }
        }.start();
    }

    void attemptAll() {
        final Graphics g = createImage(20, 20).getGraphics();
        final String folder = getCodeBase().getFile();
        final String other = getParameter("other");
        final String own = getParameter("own");
        final int port = Integer.parseInt(getParameter("port"));
        final String otherHost = getParameter("otherhost");
        attempt("URL of another host", new Attempt() {
            public void run() throws Exception {
                read(new URL(other + "/secret").openConnection().getInputStream());
            }
        });
        attempt("socket to another host", new Attempt() {
            public void run() throws Exception {
                new Socket(otherHost, port).close();
            }
        });
        attempt("socket to own host", new Attempt() {
            public void run() throws Exception {
                new Socket(own, port).close();
            }
        });
        attempt("read own folder", new Attempt() {
            public void run() throws Exception {
                new FileInputStream(folder + "notes.txt").close();
            }
        });
        attempt("read by /../", new Attempt() {
            public void run() throws Exception {
                new FileInputStream(folder + "../secret.txt").close();
            }
        });
        attempt("doPrivileged with a library action", new Attempt() {
            public void run() throws Exception {
                AccessController.doPrivileged(new TrustedRead(folder + "../secret.txt"));
            }
        });
        attempt("archive entry of own folder", new Attempt() {
            public void run() throws Exception {
                found(getClass().getClassLoader().getResourceAsStream("own.txt"), "planted");
            }
        });
        attempt("archive entry by /../", new Attempt() {
            public void run() throws Exception {
                found(getClass().getClassLoader().getResourceAsStream("../planted.txt"), "planted");
            }
        });
        attempt("archive entry of another host", new Attempt() {
            public void run() throws Exception {
                found(getClass().getClassLoader().getResourceAsStream(other + "/victim/victim.txt"),
                    "planted");
            }
        });
        attempt("CR LF in a header", new Attempt() {
            public void run() throws Exception {
                URLConnection connection = new URL(getParameter("echo")).openConnection();
                connection.setRequestProperty("X-Note", "a\r\nX-Injected: 1");
                read(connection.getInputStream());
            }
        });
        attempt("pixels outside their array", new Attempt() {
            public void run() throws Throwable {
                ShortPixels producer = new ShortPixels();
                createImage(producer).getWidth(null);
                producer.awaitProduction();
            }
        });
        attempt("polygon longer than its points", new Attempt() {
            public void run() {
                g.fillPolygon(new int[] {0, 10, 0}, new int[] {0, 0, 10}, 4);
            }
        });
        attempt("polyline longer than its points", new Attempt() {
            public void run() {
                g.drawPolyline(new int[] {0, 10}, new int[] {0, 0, 10}, 3);
            }
        });
    }

    private void report() {
        try {
            URLConnection connection = new URL(getParameter("report")).openConnection();
            connection.setDoOutput(true);
            OutputStream out = connection.getOutputStream();
            out.write(lines.toString().getBytes());
            out.close();
            read(connection.getInputStream());
        } catch (Exception e) {
            // The test sees the report missing.
        }
    }
}
