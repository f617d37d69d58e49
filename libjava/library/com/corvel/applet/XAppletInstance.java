package com.corvel.applet;

import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Dimension;
import java.awt.Frame;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.io.IOException;
import java.net.MalformedURLException;
import java.net.URL;
import java.util.Enumeration;
import java.util.Properties;
import java.util.StringTokenizer;

import com.corvel.awt.AppletFrame;
import com.corvel.awt.StdFrame;

/**
 * One applet of a page: its frame, stub, class loader and thread group. It is loaded, initialised
 * and started on a thread of its group, and stopped and destroyed on another.
 */
public class XAppletInstance extends WindowAdapter {
    /** appletStatus: not initialised, or destroyed. */
    static final int UNINITIALISED = 0;
    /** appletStatus: initialised, or stopped. */
    static final int INITIALISED = 1;
    static final int STARTED = 2;

    private static final String CLASS_SUFFIX = ".class";
    private static final String ARCHIVE_PARAMETER = "archive";
    /** How long a start waits after an archive that could not be read. */
    private static final int FAILED_ARCHIVE_PAUSE_MS = 300;

    XAppletInfo ai;
    XAppletManager appletManager;
    Properties parameters;
    String appletClass;
    Frame appletPanel;
    XAppletStubImpl appletStub;
    AppletClassLoader appletClassLoader;
    ThreadGroup appletThreadGroup;
    Thread startingThread;
    Applet appletObj;
    int appletStatus = UNINITIALISED;
    /** The text of the frame's status line. */
    private String status;

    public XAppletInstance(XAppletInfo info, XAppletManager manager) {
        ai = info;
        appletManager = manager;
        parameters = info.parameters;
    }

    public synchronized void startApplet() {
        try {
            URL documentBase = documentBase(ai.documentUrl);
            URL codeBase = codeBase(documentBase);
            appletClass = ai.appletClass != null && ai.appletClass.endsWith(CLASS_SUFFIX)
                    ? ai.appletClass.substring(0, ai.appletClass.length() - CLASS_SUFFIX.length())
                    : ai.appletClass;
            appletPanel = makeFrame();
            appletStub = new XAppletStubImpl(this, appletPanel, parameters, documentBase,
                    codeBase, new Dimension(ai.width, ai.height));
            appletClassLoader = loaderFor(codeBase, readsFiles(documentBase));
            appletThreadGroup = new ThreadGroup(appletClassLoader.getThreadGroup(),
                    String.valueOf(ai.appletClass));
            startingThread = new Thread(appletThreadGroup, new Runnable() {
                public void run() {
                    runStarter();
                }
            });
            startingThread.start();
        } catch (Exception e) {
            System.out.println("Applet ERROR 0:" + e);
        }
    }

    /** The applet's frame, hidden: inside the browser's window when it has one. */
    private Frame makeFrame() {
        Frame frame = ai.topWndId != 0
                ? (Frame) new AppletFrame(ai.topWndId, ai.width, ai.height, ai.udata)
                : standardFrame();
        frame.hide();
        return frame;
    }

    /**
     * Shows the frame with the error that kept the applet from starting, as for an applet whose
     * class cannot be loaded; the frame is made when there is none yet.
     */
    void showFailure(Throwable error) {
        if (appletPanel == null)
            appletPanel = makeFrame();
        prepareFrame();
        appletPanel.show();
        showStatus("ERR: " + error);
        System.out.println("Applet ERROR 0:" + error);
    }

    /**
     * The frame of an applet without a browser window: a top-level frame of its own, titled with
     * the applet's class, whose components translate the buttons through the applet's bindings.
     */
    private Frame standardFrame() {
        StdFrame frame = new StdFrame(ai.udata);
        frame.setLayout(new BorderLayout());
        frame.setTitle(String.valueOf(ai.appletClass));
        return frame;
    }

    /** The folder of the document, ending in '/'. */
    private static URL documentBase(String documentUrl) throws MalformedURLException {
        String folder = documentUrl;
        if (!folder.endsWith("/")) {
            int slash = folder.lastIndexOf('/');
            folder = (slash >= 0 ? folder.substring(0, slash) : folder) + "/";
        }
        return new URL(folder);
    }

    private URL codeBase(URL documentBase) throws MalformedURLException {
        if (ai.codeBase == null)
            return documentBase;
        String folder = ai.codeBase.endsWith("/") ? ai.codeBase : ai.codeBase + "/";
        try {
            return new URL(folder);
        } catch (MalformedURLException e) {
            return new URL(documentBase, folder);
        }
    }

    /**
     * A page of the web may name a "file:" code base; only a document that is itself a file
     * lets its applets read the files of that folder.
     */
    private static boolean readsFiles(URL documentBase) {
        return AppletClassLoader.FILE_PROTOCOL.equals(documentBase.getProtocol());
    }

    /** The loader of the instances of this code base, which share it; a new one for the first. */
    private AppletClassLoader loaderFor(URL codeBase, boolean readsFiles) {
        for (Enumeration e = XAppletManager.getAppletInstances(); e != null
                && e.hasMoreElements();) {
            XAppletInstance other = (XAppletInstance) e.nextElement();
            AppletClassLoader loader = other.appletClassLoader;
            if (other != this && loader != null && other.appletStub != null
                    && codeBase.equals(other.appletStub.getCodeBase())
                    && loader.readsFiles() == readsFiles)
                return loader;
        }
        return new AppletClassLoader(codeBase, Thread.currentThread().getThreadGroup(),
                readsFiles);
    }

    private void runStarter() {
        try {
            prepareFrame();
            appletPanel.show();
            appletObj = loadApplet(appletClassLoader, appletClass, appletStub);
            if (appletObj == null)
                return;
            placeApplet();
            showStatus("initializing...");
            appletObj.init();
            appletStatus = INITIALISED;
            appletPanel.validate();
            if (XAppletManager.hasFocusPlugin0(ai.pluginWndId))
                appletObj.requestFocus();
            showStatus("starting...");
            appletObj.resize(ai.width, ai.height);
            appletStub.setState(true);
            appletObj.start();
            appletStatus = STARTED;
            showStatus("running...");
            appletPanel.validate();
            appletObj.show();
        } catch (Exception e) {
            showStatus("ERR: " + e);
            System.out.println("Applet ERROR 1:" + e);
        } catch (Throwable e) {
            showStatus("ERR: " + e);
            System.out.println("Applet ERROR 2:" + e);
            throw new ThreadDeath();
        } finally {
            startingThread = null;
        }
    }

    private void prepareFrame() {
        if (appletPanel instanceof AppletFrame) {
            showStatus("loading...");
            appletPanel.resize(ai.width, ai.height);
        } else {
            appletPanel.hide();
            appletPanel.move(0, 0);
            appletPanel.addNotify();
            java.awt.Insets insets = appletPanel.getInsets();
            appletPanel.resize(ai.width + insets.left + insets.right,
                    ai.height + insets.top + insets.bottom);
        }
    }

    private void placeApplet() {
        appletObj.hide();
        // Adding to the frame, which has its window by now, makes the applet displayable.
        appletPanel.add("Center", appletObj);
        appletPanel.validate();
        appletObj.resize(ai.width, ai.height);
    }

    private Applet loadApplet(AppletClassLoader loader, String name, XAppletStubImpl stub)
            throws Exception {
        readArchives(loader, stub.getCodeBase());
        showStatus("loading:" + name);
        Class c;
        try {
            c = loader.loadClass(name);
        } catch (Exception e) {
            System.out.println("ERROR : at loadApplet() 1 : " + e);
            throw new IOException("Could not load class file : " + name);
        }
        Applet applet = (Applet) c.newInstance();
        applet.setStub(stub);
        return applet;
    }

    private void readArchives(AppletClassLoader loader, URL codeBase) {
        String archives = parameters.getProperty(ARCHIVE_PARAMETER);
        if (archives == null)
            return;
        for (StringTokenizer names = new StringTokenizer(archives, ","); names.hasMoreTokens();) {
            String name = names.nextToken().trim();
            showStatus("loading:" + name);
            try {
                loader.appendJarFile(codeBase, name);
            } catch (Exception e) {
                System.out.println("ERROR : at loadApplet()  0 : " + e);
                showStatus("load failed:" + name);
                pauseAfterFailedArchive();
            }
        }
    }

    private static void pauseAfterFailedArchive() {
        try {
            Thread.sleep(FAILED_ARCHIVE_PAUSE_MS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public synchronized void stopApplet() {
        // An applet that never got as far as its group has nothing to stop; the plug-in need
        // not wait for it.
        if (appletThreadGroup == null) {
            disposeFrame();
            finish();
            return;
        }
        new Thread(appletThreadGroup, new Runnable() {
            public void run() {
                runStopper();
            }
        }).start();
    }

    private void runStopper() {
        try {
            Thread starter = startingThread;
            if (starter != null) {
                try {
                    starter.interrupt();
                    starter.stop();
                } catch (Exception e) {
                    // A starter that has just ended is no longer there to stop.
                }
            }
            retireApplet();
        } catch (Exception e) {
            System.out.println("Applet ERROR 1:" + e);
        } finally {
            disposeFrame();
            appletObj = null;
            finish();
        }
    }

    /** Gives up an applet that could not even be shown: its frame, if any, goes, and it ends. */
    void abandon() {
        try {
            disposeFrame();
        } catch (ThreadDeath death) {
            throw death;
        } catch (Throwable e) {
            // The end is told whatever became of the frame.
        }
        finish();
    }

    private void disposeFrame() {
        Frame frame = appletPanel;
        if (frame != null)
            frame.dispose();
        appletPanel = null;
    }

    /** Leaves the manager's table and tells the plug-in, which waits for it. */
    private void finish() {
        appletManager.notifyAppletFinished(this);
        if (ai.infoId != 0)
            ai.setAppletFinished();
    }

    private void retireApplet() {
        Frame frame = appletPanel;
        Applet applet = appletObj;
        if (applet != null)
            applet.hide();
        if (frame != null)
            frame.hide();
        if (applet != null && appletStatus >= STARTED) {
            try {
                applet.stop();
            } catch (Throwable e) {
                // The applet is going whatever its stop does.
            }
            appletStatus = INITIALISED;
        }
        if (appletStub != null)
            appletStub.setState(false);
        if (applet != null && appletStatus >= INITIALISED) {
            try {
                applet.destroy();
            } catch (Throwable e) {
                // As with stop.
            }
            appletStatus = UNINITIALISED;
        }
        if (frame != null && applet != null)
            frame.remove(applet);
    }

    public void updateSize() {
        Frame frame = appletPanel;
        Applet applet = appletObj;
        if (frame == null || applet == null)
            return;
        ai.updateSize();
        frame.resize(ai.width, ai.height);
        applet.resize(ai.width, ai.height);
    }

    public void setFocus(boolean b) {
        Applet applet = appletObj;
        if (appletStatus == STARTED && applet != null && b)
            applet.requestFocus();
    }

    /** Shows the text in the frame's status line, under "Applet:" until the applet covers it. */
    public void showStatus(String text) {
        Frame frame = appletPanel;
        if (frame == null)
            return;
        status = text;
        if (frame instanceof AppletFrame)
            ((AppletFrame) frame).showStatus(text);
    }

    /** The text of the frame's status line; null without a frame. */
    public String getStatus() {
        return appletPanel == null ? null : status;
    }

    public Applet getApplet() {
        return appletObj;
    }

    public int getId() {
        return ai.id;
    }

    public int getWndId() {
        return ai.topWndId;
    }

    public ThreadGroup getThreadGroup() {
        return appletThreadGroup;
    }

    public void windowClosing(WindowEvent e) {
        stopApplet();
    }
}
