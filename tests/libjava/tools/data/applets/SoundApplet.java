import java.applet.Applet;
import java.applet.AudioClip;
import java.awt.Color;
import java.awt.Graphics;
import java.net.MalformedURLException;
import java.net.URL;

/**
 * An applet that sounds the clips of its code base named by its parameters: "loop" looped from
 * start until stop, "play" played once; with "rounds", it first plays, loops and stops both that
 * many times. Once it has started them it shows a green band; after "leave" milliseconds it
 * shows the document "next" in its own place.
 */
public class SoundApplet extends Applet {
    private AudioClip looped;
    private AudioClip once;
    private boolean started;

    private AudioClip clip(String parameter) {
        String name = getParameter(parameter);
        return name == null ? null : getAudioClip(getCodeBase(), name);
    }

    public void init() {
        looped = clip("loop");
        once = clip("play");
    }

    public void start() {
        String rounds = getParameter("rounds");
        for (int round = rounds == null ? 0 : Integer.parseInt(rounds); round > 0; round--) {
            AudioClip[] clips = {looped, once};
            for (int i = 0; i < clips.length; i++) {
                if (clips[i] == null)
                    continue;
                clips[i].loop();
                clips[i].play();
                clips[i].loop();
                pause(50);
                clips[i].stop();
            }
        }
        if (looped != null)
            looped.loop();
        if (once != null)
            once.play();
        started = true;
        repaint();
        final String leave = getParameter("leave");
        if (leave == null)
            return;
        // From a thread of its own, so that start has ended before the page goes.
        new Thread() {
            public void run() {
                pause(Integer.parseInt(leave));
                try {
                    getAppletContext().showDocument(
                        new URL(getDocumentBase(), getParameter("next")));
                } catch (MalformedURLException e) {
                }
            }
        }.start();
    }

    public void stop() {
        if (looped != null)
            looped.stop();
    }

    private static void pause(int millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
        }
    }

    public void paint(Graphics g) {
        g.setColor(started ? Color.green : Color.white);
        g.fillRect(0, 0, 40, 10);
    }
}
