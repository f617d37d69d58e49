import java.applet.Applet;
import java.awt.Canvas;
import java.awt.Color;
import java.awt.Event;
import java.awt.Graphics;
import java.awt.event.FocusEvent;
import java.awt.event.FocusListener;
import java.awt.event.KeyEvent;
import java.awt.event.KeyListener;
import java.awt.event.MouseEvent;
import java.awt.event.MouseListener;
import java.awt.event.MouseMotionListener;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URL;
import java.net.URLConnection;

/**
 * An applet that logs the input of two canvases, 80 x 80 each: a blue one at (0, 0) that takes
 * events the first release's way, in handleEvent, and a green one at (100, 0) with listeners. Each
 * takes the focus when pressed. Below them, from (0, 80), a black bar as long as the log has lines
 * shows how far it has come; a tap on the applet there posts the log to "log" at its code base.
 */
public class InputApplet extends Applet {
    static final int CANVAS_SIZE = 80;
    static final int LISTENED_LEFT = 100;
    static final int BAR_HEIGHT = 4;

    private final StringBuffer log = new StringBuffer();
    private int lines;

    public void init() {
        setLayout(null);
        setBackground(Color.white);
        Canvas older = new HandlingCanvas(this);
        older.setBackground(Color.blue);
        older.setBounds(0, 0, CANVAS_SIZE, CANVAS_SIZE);
        add(older);
        Canvas newer = new ListenedCanvas(this);
        newer.setBackground(Color.green);
        newer.setBounds(LISTENED_LEFT, 0, CANVAS_SIZE, CANVAS_SIZE);
        add(newer);
    }

    void note(String line) {
        synchronized (log) {
            log.append(line).append('\n');
            lines++;
        }
        repaint();
    }

    public void paint(Graphics g) {
        int count;
        synchronized (log) {
            count = lines;
        }
        g.setColor(Color.black);
        g.fillRect(0, CANVAS_SIZE, count, BAR_HEIGHT);
    }

    public boolean mouseUp(Event e, int x, int y) {
        final String body;
        synchronized (log) {
            body = log.toString();
        }
        new Thread() {
            public void run() {
                post(body);
            }
        }.start();
        return true;
    }

    private void post(String body) {
        try {
            URLConnection connection = new URL(getCodeBase(), "log").openConnection();
            connection.setDoOutput(true);
            connection.setRequestProperty("Content-Type", "text/plain");
            OutputStream out = connection.getOutputStream();
            out.write(body.getBytes());
            out.close();
            InputStream in = connection.getInputStream();
            while (in.read() >= 0) {
            }
            in.close();
        } catch (IOException e) {
            showStatus("log not sent: " + e);
        }
    }

    /** The first release's events, as handleEvent sees them. */
    static class HandlingCanvas extends Canvas {
        private final InputApplet applet;

        HandlingCanvas(InputApplet applet) {
            this.applet = applet;
        }

        public boolean handleEvent(Event e) {
            String what = name(e.id);
            if (what == null)
                return super.handleEvent(e);
            if (e.id == Event.MOUSE_DOWN)
                requestFocus();
            StringBuffer line = new StringBuffer("old ").append(what);
            if (e.id >= Event.MOUSE_DOWN && e.id <= Event.MOUSE_DRAG)
                line.append(' ').append(e.x).append(',').append(e.y).append(" clicks ")
                        .append(e.clickCount);
            if (e.id >= Event.KEY_PRESS && e.id <= Event.KEY_ACTION_RELEASE)
                line.append(" key ").append(e.key);
            line.append(" modifiers ").append(e.modifiers);
            applet.note(line.toString());
            return true;
        }

        private static String name(int id) {
            switch (id) {
            case Event.MOUSE_DOWN: return "down";
            case Event.MOUSE_UP: return "up";
            case Event.MOUSE_MOVE: return "move";
            case Event.MOUSE_ENTER: return "enter";
            case Event.MOUSE_EXIT: return "exit";
            case Event.MOUSE_DRAG: return "drag";
            case Event.KEY_PRESS: return "key press";
            case Event.KEY_RELEASE: return "key release";
            case Event.KEY_ACTION: return "action key";
            case Event.KEY_ACTION_RELEASE: return "action key release";
            case Event.GOT_FOCUS: return "got focus";
            case Event.LOST_FOCUS: return "lost focus";
            default: return null;
            }
        }
    }

    /** The second release's events, as its listeners hear them. */
    static class ListenedCanvas extends Canvas
            implements MouseListener, MouseMotionListener, KeyListener, FocusListener {
        private final InputApplet applet;

        ListenedCanvas(InputApplet applet) {
            this.applet = applet;
            addMouseListener(this);
            addMouseMotionListener(this);
            addKeyListener(this);
            addFocusListener(this);
        }

        private void mouse(String what, MouseEvent e) {
            applet.note("new " + what + " " + e.getX() + "," + e.getY() + " clicks "
                    + e.getClickCount() + " modifiers " + e.getModifiers());
        }

        private void key(String what, KeyEvent e) {
            applet.note("new " + what + " code " + e.getKeyCode() + " char "
                    + (int) e.getKeyChar() + " modifiers " + e.getModifiers());
        }

        public void mousePressed(MouseEvent e) {
            requestFocus();
            mouse("pressed", e);
        }

        public void mouseReleased(MouseEvent e) {
            mouse("released", e);
        }

        public void mouseClicked(MouseEvent e) {
            mouse("clicked", e);
        }

        public void mouseEntered(MouseEvent e) {
            mouse("entered", e);
        }

        public void mouseExited(MouseEvent e) {
            mouse("exited", e);
        }

        public void mouseMoved(MouseEvent e) {
            mouse("moved", e);
        }

        public void mouseDragged(MouseEvent e) {
            mouse("dragged", e);
        }

        public void keyPressed(KeyEvent e) {
            key("key pressed", e);
        }

        public void keyReleased(KeyEvent e) {
            key("key released", e);
        }

        public void keyTyped(KeyEvent e) {
            key("key typed", e);
        }

        public void focusGained(FocusEvent e) {
            applet.note("new focus gained");
        }

        public void focusLost(FocusEvent e) {
            applet.note("new focus lost");
        }
    }
}
