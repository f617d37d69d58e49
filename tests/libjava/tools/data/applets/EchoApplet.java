import java.applet.Applet;
import java.awt.Color;
import java.awt.Graphics;
import java.io.DataInputStream;
import java.io.OutputStream;
import java.net.Socket;
import java.net.URL;

/**
 * Opens a socket back to the host that served it and asks it for the "motd" beside its code in
 * plain HTTP, as applets did that spoke to their own servers. It shows the message and tells the
 * page what arrived.
 */
public class EchoApplet extends Applet implements Runnable {
    String motd = "asking...";

    public void start() {
        new Thread(this).start();
    }

    public void run() {
        try {
            URL base = getCodeBase();
            int port = base.getPort() < 0 ? 80 : base.getPort();
            Socket socket = new Socket(base.getHost(), port);
            OutputStream out = socket.getOutputStream();
            out.write(("GET " + base.getFile() + "motd HTTP/1.0\r\nHost: " + base.getHost()
                    + "\r\n\r\n").getBytes());
            out.flush();
            DataInputStream in = new DataInputStream(socket.getInputStream());
            String status = in.readLine();
            for (String line; (line = in.readLine()) != null && line.length() > 0;) {
            }
            motd = in.readLine();
            socket.close();
            Report.send(this, "echo " + status + " / " + motd);
        } catch (Exception e) {
            motd = e.toString();
            Report.send(this, "echo failed: " + e);
        }
        repaint();
    }

    public void paint(Graphics g) {
        g.setColor(Color.cyan);
        g.fillRect(0, 0, size().width, size().height);
        g.setColor(Color.black);
        g.drawString(motd, 4, 16);
    }
}
