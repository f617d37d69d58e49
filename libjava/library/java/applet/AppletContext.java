package java.applet;

import java.awt.Image;
import java.net.URL;
import java.util.Enumeration;

/** The document an applet runs in, its other applets and the browser that shows it. */
public interface AppletContext {
    AudioClip getAudioClip(URL url);

    Image getImage(URL url);

    Applet getApplet(String name);

    Enumeration getApplets();

    void showDocument(URL url);

    void showDocument(URL url, String target);

    void showStatus(String status);
}
