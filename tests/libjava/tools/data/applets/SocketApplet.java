import java.applet.Applet;
import java.awt.Color;
import java.awt.Graphics;
import java.io.DataInputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.net.Socket;

/**
 * An applet that sends a line to the echo server at its "port" on its "host" (by default its
 * code base's) and shows what came of it as a band: green when the line came back, red when the
 * sandbox refused the connection, yellow for any other failure.
 */
public class SocketApplet extends Applet {
    static final String LINE = "ping from an applet";
    private Color outcome = Color.white;

    public void start() {
        String host = getParameter("host");
        if (host == null)
            host = getCodeBase().getHost();
        try {
            Socket socket = new Socket(host, Integer.parseInt(getParameter("port")));
            try {
                OutputStream out = socket.getOutputStream();
                out.write((LINE + "\n").getBytes());
                out.flush();
                String echo = new DataInputStream(socket.getInputStream()).readLine();
                outcome = LINE.equals(echo) ? Color.green : Color.yellow;
            } finally {
                socket.close();
            }
        } catch (SecurityException e) {
            outcome = Color.red;
        } catch (IOException e) {
            outcome = Color.yellow;
        }
        repaint();
    }

    public void paint(Graphics g) {
        g.setColor(outcome);
        g.fillRect(0, 0, 40, 10);
    }
}
