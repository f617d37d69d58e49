import java.applet.Applet;
import java.applet.AudioClip;
import java.awt.Color;
import java.awt.Event;
import java.awt.Graphics;

/**
 * Plays its "sound" once when it starts, and again at each tap; "loop" set to "yes" loops it
 * until the applet stops. It tells the page when the clip was played.
 */
public class ChimeApplet extends Applet {
    AudioClip clip;

    public void init() {
        clip = getAudioClip(getCodeBase(), getParameter("sound"));
        setBackground(Color.green);
    }

    public void start() {
        if (clip == null) {
            Report.send(this, "sound missing");
            return;
        }
        if ("yes".equals(getParameter("loop")))
            clip.loop();
        else
            clip.play();
        Report.send(this, "sound played");
    }

    public void stop() {
        if (clip != null)
            clip.stop();
    }

    public boolean mouseUp(Event e, int x, int y) {
        play(getCodeBase(), getParameter("sound"));
        Report.send(this, "sound played again");
        return true;
    }

    public void paint(Graphics g) {
        g.setColor(Color.black);
        g.drawString("\u266a", size().width / 2 - 4, size().height / 2 + 5);
    }
}
