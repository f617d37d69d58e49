package com.corvel.applet;

import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.Reader;
import java.net.MalformedURLException;
import java.net.URL;
import java.util.Enumeration;
import java.util.Hashtable;

import java.awt.Container;
import java.awt.Toolkit;

import com.corvel.awt.SystemEventHandler;
import com.corvel.awt.XrwToolkit;
import com.corvel.net.BLURLFactory;

/**
 * The applet host: the class that the plug-in boots. It installs the sandbox and starts the
 * toolkit, whose event thread then hands it the browser's applet events; it keeps the page's
 * applets by id while they live.
 */
public class XAppletManager extends Thread implements SystemEventHandler {
    /** Applet events, as the plug-in posts them. */
    public static final int APPLET_NEW = 601;
    public static final int APPLET_KILL = 602;
    /** Read a document for its first applet and start that. */
    public static final int APPLET_FROM_DOCUMENT = 606;
    public static final int APPLET_SIZE = 607;

    /** The id of an applet read from a document, which has no record of the plug-in. */
    static final int DOCUMENT_APPLET_ID = -1;
    private static final int TABLE_CAPACITY = 5;

    private static XAppletManager sAppletManager;

    /** Integer id to XAppletInstance. */
    Hashtable appletTable;

    private XAppletManager() {
        appletTable = new Hashtable(TABLE_CAPACITY);
    }

    public static void main(String[] args) {
        BLURLFactory.registerBLURL();
        XrwToolkit.setSystemEventHandler(getAppletManager());
        Toolkit.getDefaultToolkit();
    }

    /** The manager; the first call installs the sandbox for the caller's thread group. */
    public static synchronized XAppletManager getAppletManager() {
        if (sAppletManager == null) {
            System.setSecurityManager(
                    new XAppletSecurityManager(Thread.currentThread().getThreadGroup()));
            sAppletManager = new XAppletManager();
        }
        return sAppletManager;
    }

    /** The live instances; null before the manager exists. */
    public static Enumeration getAppletInstances() {
        XAppletManager manager = sAppletManager;
        return manager == null ? null : manager.appletTable.elements();
    }

    public void systemEvent(int id, int x, int y, int data1) {
        processEvent(id, x, y, data1);
    }

    /** An applet event of the browser's side: its code, the applet's record and its words. */
    public void processEvent(int code, int x, int y, int data1) {
        XAppletInstance inst;
        switch (code) {
        case APPLET_NEW:
            newApplet(x, y);
            break;
        case APPLET_KILL:
            inst = (XAppletInstance) appletTable.get(new Integer(x));
            if (inst != null)
                inst.stopApplet();
            break;
        case APPLET_FROM_DOCUMENT:
            try {
                parseURL(new XAppletInfo(x));
            } catch (IOException e) {
                e.printStackTrace();
            }
            break;
        case APPLET_SIZE:
            inst = (XAppletInstance) appletTable.get(new Integer(x));
            if (inst != null)
                inst.updateSize();
            break;
        default:
            break;
        }
    }

    /**
     * Makes and starts the instance of an applet that the plug-in announced. An error on the way
     * (memory running out, a class that could not be initialised) leaves the applet's frame
     * saying so, as for an applet that cannot be loaded, and the event thread goes on delivering
     * the page's other events. The instance is in the table before it starts, so that an error
     * can only come before the start.
     */
    private void newApplet(int x, int y) {
        XAppletInstance inst = null;
        try {
            inst = new XAppletInstance(new XAppletInfo(x, y), this);
            appletTable.put(new Integer(x), inst);
            inst.startApplet();
        } catch (RuntimeException e) {
            // The plug-in has let go of the record already: the page has gone.
            System.out.println("Applet ERROR 0:" + e);
        } catch (ThreadDeath death) {
            throw death;
        } catch (Error e) {
            showFailedApplet(x, y, inst, e);
        }
    }

    /**
     * Shows an applet that failed before it could start, out of memory or with a class of the
     * AWT that could not be initialised. Its instance, made from the record's window alone when
     * it had none yet, is kept in the table so that the plug-in's kill takes the frame away
     * again. Where not even the frame can be made, the applet is given up, and the plug-in, told
     * that it has ended, refuses it.
     */
    private void showFailedApplet(int x, int y, XAppletInstance inst, Error error) {
        try {
            if (inst == null)
                inst = new XAppletInstance(XAppletInfo.windowOf(x, y), this);
            appletTable.put(new Integer(x), inst);
            inst.showFailure(error);
        } catch (ThreadDeath death) {
            throw death;
        } catch (Throwable e) {
            System.out.println("Applet ERROR 0:" + error);
            if (inst != null)
                inst.abandon();
        }
    }

    /**
     * Reads the document that the info names for its first applet, and starts it. A document
     * named by a bare path is a file; the info's code base, when given, is the document's
     * character set.
     */
    public void parseURL(XAppletInfo info) throws IOException {
        String document = info.documentUrl;
        try {
            new URL(document);
        } catch (MalformedURLException e) {
            document = "file:" + document;
            info.documentUrl = document;
        }
        InputStream in = new URL(document).openConnection().getInputStream();
        try {
            Reader text = info.codeBase != null ? new InputStreamReader(in, info.codeBase)
                                                : new InputStreamReader(in);
            XAppletInfo applet = new AppletTagReader(text).readFirstApplet(document);
            if (applet != null)
                startDocumentApplet(applet);
        } finally {
            in.close();
        }
    }

    /** Starts an applet read from a document; it is kept under the id of such applets. */
    public XAppletInstance startDocumentApplet(XAppletInfo info) {
        XAppletInstance inst = new XAppletInstance(info, this);
        inst.startApplet();
        appletTable.put(new Integer(DOCUMENT_APPLET_ID), inst);
        return inst;
    }

    /** Called by an instance whose stopper has ended. */
    void notifyAppletFinished(XAppletInstance inst) {
        Integer key = new Integer(inst.getId());
        if (appletTable.get(key) == inst)
            appletTable.remove(key);
    }

    /** Hands the input focus from an applet's container back to the page. */
    public static void exitFocus(Container container, int direction) {
        exitFocus0(direction);
    }

    /** The browser keeps its focus: the plug-in never takes it from the page. */
    static native void exitFocus0(int direction);

    static native boolean hasFocusPlugin0(int pluginWindow);
}
