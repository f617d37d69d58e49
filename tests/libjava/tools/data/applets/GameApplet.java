import java.applet.Applet;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Event;
import java.awt.Graphics;
import java.awt.Image;

/**
 * Squash against the top wall: a ball that a thread of its own moves, and a paddle at the bottom
 * that follows the pointer or the arrow keys. All of its input goes through handleEvent, the old
 * way. It tells the page where a tap put the paddle, and each hit and miss.
 */
public class GameApplet extends Applet implements Runnable {
    static final int PADDLE_WIDTH = 30;
    static final int PADDLE_HEIGHT = 6;
    static final int BALL = 8;
    Thread game;
    Image buffer;
    int ballX = 10, ballY = 10, dx = 3, dy = 4;
    int paddleX;
    int hits, misses;

    public void init() {
        paddleX = size().width / 2 - PADDLE_WIDTH / 2;
    }

    public void start() {
        game = new Thread(this);
        game.start();
    }

    public void stop() {
        game.stop();
        game = null;
    }

    public boolean handleEvent(Event e) {
        switch (e.id) {
        case Event.MOUSE_DOWN:
            movePaddle(e.x);
            Report.send(this, "game paddle at " + (paddleX + PADDLE_WIDTH / 2));
            return true;
        case Event.MOUSE_DRAG:
        case Event.MOUSE_MOVE:
            movePaddle(e.x);
            return true;
        case Event.KEY_ACTION:
            if (e.key == Event.LEFT)
                movePaddle(paddleX + PADDLE_WIDTH / 2 - 10);
            else if (e.key == Event.RIGHT)
                movePaddle(paddleX + PADDLE_WIDTH / 2 + 10);
            return true;
        }
        return super.handleEvent(e);
    }

    synchronized void movePaddle(int centre) {
        paddleX = Math.max(0, Math.min(size().width - PADDLE_WIDTH, centre - PADDLE_WIDTH / 2));
        repaint();
    }

    public void run() {
        while (true) {
            step();
            repaint();
            try {
                Thread.sleep(40);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    synchronized void step() {
        Dimension d = size();
        ballX += dx;
        ballY += dy;
        if (ballX < 0 || ballX > d.width - BALL)
            dx = -dx;
        if (ballY < 0)
            dy = -dy;
        int paddleY = d.height - PADDLE_HEIGHT;
        if (ballY > paddleY - BALL && dy > 0) {
            if (ballX + BALL >= paddleX && ballX <= paddleX + PADDLE_WIDTH) {
                dy = -dy;
                hits++;
            } else {
                misses++;
                ballX = d.width / 2;
                ballY = 0;
            }
        }
    }

    public void update(Graphics g) {
        Dimension d = size();
        if (buffer == null)
            buffer = createImage(d.width, d.height);
        Graphics b = buffer.getGraphics();
        b.setColor(Color.black);
        b.fillRect(0, 0, d.width, d.height);
        synchronized (this) {
            b.setColor(Color.green);
            b.fillRect(paddleX, d.height - PADDLE_HEIGHT, PADDLE_WIDTH, PADDLE_HEIGHT);
            b.setColor(Color.white);
            b.fillOval(ballX, ballY, BALL, BALL);
            b.setColor(Color.gray);
            b.drawString(hits + ":" + misses, 4, 12);
        }
        b.dispose();
        g.drawImage(buffer, 0, 0, null);
    }

    public void paint(Graphics g) {
        update(g);
    }
}
