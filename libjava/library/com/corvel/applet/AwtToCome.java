package com.corvel.applet;

import java.applet.AudioClip;
import java.awt.BorderLayout;
import java.awt.Component;
import java.awt.Frame;

/**
 * What the applet manager needs of the plug-in's AWT until its toolkit, event queue and frames
 * land: the applet frame in the browser's window and the frame of an applet read from a
 * document, the frame's status line, lock and native window, the toolkit's hand-over of the
 * applet events, and audio clips. Here the frames have no window and nothing draws, no applet
 * event arrives, and a clip plays nothing. This file goes when they land.
 */
final class AwtToCome {
    private AwtToCome() {
    }

    /** Hands the applet manager to the toolkit, which starts the AWT and its event thread. */
    static void startToolkit(XAppletManager manager) {
    }

    /** The frame of an applet inside the browser window that its info names. */
    static Frame appletFrame(XAppletInfo ai) {
        return new WindowlessFrame(ai.appletClass);
    }

    /** The top-level frame of an applet that has no browser window. */
    static Frame standaloneFrame(XAppletInfo ai) {
        return new WindowlessFrame(ai.appletClass);
    }

    static boolean isAppletFrame(Frame frame) {
        return frame instanceof WindowlessFrame;
    }

    /** The line under "Applet:" that the frame shows until the applet covers it. */
    static void setStatus(Frame frame, String status) {
        if (frame instanceof WindowlessFrame)
            ((WindowlessFrame) frame).status = status;
    }

    static String statusOf(Frame frame) {
        return frame instanceof WindowlessFrame ? ((WindowlessFrame) frame).status : null;
    }

    /** Holds the frame's painting while the applet is put in or taken out. */
    static void setLock(Frame frame, boolean locked) {
    }

    static void destroyNative(Frame frame) {
    }

    /** Gives the component its native window. */
    static void makeDisplayable(Component component) {
    }

    static AudioClip audioClip(byte[] bytes) {
        return new SilentClip();
    }

    static AudioClip audioClip(java.net.URL url) {
        return new SilentClip();
    }

    private static final class WindowlessFrame extends Frame {
        String status;

        WindowlessFrame(String title) {
            super(title);
            setLayout(new BorderLayout());
        }

        public void addNotify() {
        }
    }

    private static final class SilentClip implements AudioClip {
        public void play() {
        }

        public void loop() {
        }

        public void stop() {
        }
    }
}
