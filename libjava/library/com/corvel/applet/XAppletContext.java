package com.corvel.applet;

import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AudioClip;
import java.awt.Image;
import java.net.URL;
import java.util.Enumeration;
import java.util.Vector;

/**
 * The page as one applet sees it: the applets it may reach (those whose code base it may
 * connect to), the browser's status line and its documents.
 */
public class XAppletContext implements AppletContext {
    private static final String SAME_FRAME = "_self";
    private static final String NAME_PARAMETER = "name";

    XAppletInstance inst;

    XAppletContext(XAppletInstance inst) {
        this.inst = inst;
    }

    public AudioClip getAudioClip(URL url) {
        return AppletClassLoader.getAudioClip(url);
    }

    public Image getImage(URL url) {
        return AppletClassLoader.getImage(url);
    }

    public Applet getApplet(String name) {
        if (name == null)
            return null;
        for (Enumeration e = XAppletManager.getAppletInstances(); e != null
                && e.hasMoreElements();) {
            XAppletInstance other = (XAppletInstance) e.nextElement();
            Applet applet = other.getApplet();
            if (applet != null && name.equals(applet.getParameter(NAME_PARAMETER)))
                return reachable(applet) ? applet : null;
        }
        return null;
    }

    public Enumeration getApplets() {
        Vector applets = new Vector();
        for (Enumeration e = XAppletManager.getAppletInstances(); e != null
                && e.hasMoreElements();) {
            Applet applet = ((XAppletInstance) e.nextElement()).getApplet();
            if (applet != null && reachable(applet))
                applets.addElement(applet);
        }
        return applets.elements();
    }

    /** Whether the caller may connect to the applet's code base, and so may reach it. */
    private static boolean reachable(Applet applet) {
        SecurityManager security = System.getSecurityManager();
        if (security == null)
            return true;
        URL codeBase = applet.getCodeBase();
        try {
            security.checkConnect(codeBase.getHost(), codeBase.getPort());
            return true;
        } catch (SecurityException e) {
            return false;
        }
    }

    public void showDocument(URL url) {
        showDocument(url, SAME_FRAME);
    }

    public void showDocument(URL url, String target) {
        showDocument0(browserId(), lowBytes(url.toExternalForm()), lowBytes(target));
    }

    public void showStatus(String status) {
        inst.showStatus(status);
        showStatus0(browserId(), lowBytes(status));
    }

    /** The applet's record when the browser shows it, else 0: then nobody is told. */
    private int browserId() {
        return inst.getWndId() != 0 ? inst.getId() : 0;
    }

    /** The browser takes 8-bit text: each character's low byte. */
    private static byte[] lowBytes(String text) {
        if (text == null)
            return null;
        byte[] bytes = new byte[text.length()];
        for (int i = 0; i < bytes.length; i++)
            bytes[i] = (byte) text.charAt(i);
        return bytes;
    }

    static native void showStatus0(int applet, byte[] text);

    static native void showDocument0(int applet, byte[] url, byte[] target);
}
