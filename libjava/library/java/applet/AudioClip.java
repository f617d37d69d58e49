package java.applet;

/** A sound that an applet plays, once or over and over. */
public interface AudioClip {
    void play();

    void loop();

    void stop();
}
