package com.corvel.awt;

import java.awt.Rectangle;
import java.awt.SystemColor;

/** The peer of an applet's frame of its own, for an applet shown outside the browser's page. */
public class StdFrmImpl extends FrmImpl {
    StdFrmImpl(XrwToolkit toolkit, StdFrame target, int keyBinding) {
        super(toolkit, target, true);
        udata = keyBinding;
        takeSystemColours(SystemColor.window);
        Rectangle bounds = target.getBounds();
        create(PLAIN_FRAME, target.getTitle(), null, target.isResizable(), null, target.isVisible(),
                target.isEnabled(), bounds.x, bounds.y, bounds.width, bounds.height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), 0xFFFFFF), 0,
                keyBinding);
        created();
    }

    private native void create(int kind, String title, ImageImpl icon, boolean resizable,
            ContImpl owner, boolean visible, boolean enabled, int x, int y, int width, int height,
            int foreground, int background, int unused, int keyBinding);
}
