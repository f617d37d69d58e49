package java.applet;

import java.awt.Dimension;
import java.awt.Image;
import java.awt.Panel;
import java.net.MalformedURLException;
import java.net.URL;

/**
 * A small program that a page embeds. The browser gives it a stub, then calls init once, start
 * and stop as the page is shown and left, and destroy at the end; until it has a stub, it knows
 * nothing of its document.
 */
public class Applet extends Panel {
    private static final long serialVersionUID = -5836846270535785031L;

    private AppletStub stub;

    public Applet() {
    }

    public final void setStub(AppletStub stub) {
        this.stub = stub;
    }

    public boolean isActive() {
        return stub != null && stub.isActive();
    }

    public URL getDocumentBase() {
        return stub.getDocumentBase();
    }

    public URL getCodeBase() {
        return stub.getCodeBase();
    }

    /** The value of the page's parameter of that name, in any case; null when it has none. */
    public String getParameter(String name) {
        return stub.getParameter(name);
    }

    public AppletContext getAppletContext() {
        return stub.getAppletContext();
    }

    public void resize(int width, int height) {
        Dimension d = size();
        if (d.width != width || d.height != height) {
            super.resize(width, height);
            if (stub != null)
                stub.appletResize(width, height);
        }
    }

    public void resize(Dimension d) {
        resize(d.width, d.height);
    }

    public void showStatus(String msg) {
        getAppletContext().showStatus(msg);
    }

    public Image getImage(URL url) {
        return getAppletContext().getImage(url);
    }

    /** The image at name relative to url; null when the two make no URL. */
    public Image getImage(URL url, String name) {
        try {
            return getImage(new URL(url, name));
        } catch (MalformedURLException e) {
            return null;
        }
    }

    public AudioClip getAudioClip(URL url) {
        return getAppletContext().getAudioClip(url);
    }

    public AudioClip getAudioClip(URL url, String name) {
        try {
            return getAudioClip(new URL(url, name));
        } catch (MalformedURLException e) {
            return null;
        }
    }

    public void play(URL url) {
        AudioClip clip = getAudioClip(url);
        if (clip != null)
            clip.play();
    }

    public void play(URL url, String name) {
        AudioClip clip = getAudioClip(url, name);
        if (clip != null)
            clip.play();
    }

    public String getAppletInfo() {
        return null;
    }

    /** Rows of name, type and description of the parameters that the applet reads. */
    public String[][] getParameterInfo() {
        return null;
    }

    public void init() {
    }

    public void start() {
    }

    public void stop() {
    }

    public void destroy() {
    }
}
