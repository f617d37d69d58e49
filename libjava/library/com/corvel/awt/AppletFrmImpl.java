package com.corvel.awt;

import java.awt.Window;

/**
 * The peer of an applet's frame: a window inside the browser's page, which the browser places.
 * Until the applet covers it, it shows "Applet:" and a status line.
 */
public class AppletFrmImpl extends WndImpl {
    /**
     * A frame inside the browser window of that id, of that size, whose components translate the
     * handheld's buttons through the key bindings of that id.
     */
    AppletFrmImpl(XrwToolkit toolkit, Window target, int browserWindow, int width, int height,
            int keyBinding) {
        super(toolkit, target);
        udata = keyBinding;
        create(browserWindow, width, height, keyBinding);
        created();
    }

    /** The line under "Applet:". */
    public native void setStatus(String status);

    private native void create(int browserWindow, int width, int height, int keyBinding);
}
