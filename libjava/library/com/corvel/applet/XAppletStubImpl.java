package com.corvel.applet;

import java.applet.AppletContext;
import java.applet.AppletStub;
import java.awt.Dimension;
import java.awt.Frame;
import java.net.URL;
import java.util.Properties;

/** The stub of one applet: its bases and parameters, and whether it is running. */
public class XAppletStubImpl implements AppletStub {
    XAppletInstance inst;
    Frame appletFrame;
    Properties parameters;
    URL documentBase;
    URL codeBase;
    Dimension appletSize;
    boolean isActive;
    XAppletContext context;

    XAppletStubImpl(XAppletInstance inst, Frame appletFrame, Properties parameters,
            URL documentBase, URL codeBase, Dimension appletSize) {
        this.inst = inst;
        this.appletFrame = appletFrame;
        this.parameters = parameters;
        this.documentBase = documentBase;
        this.codeBase = codeBase;
        this.appletSize = appletSize;
    }

    public boolean isActive() {
        return isActive;
    }

    public URL getDocumentBase() {
        return documentBase;
    }

    public URL getCodeBase() {
        return codeBase;
    }

    /** Parameter names are kept in lower case, so any case finds them. */
    public String getParameter(String name) {
        return name == null ? null : parameters.getProperty(name.toLowerCase());
    }

    public synchronized AppletContext getAppletContext() {
        if (context == null)
            context = new XAppletContext(inst);
        return context;
    }

    /** The frame keeps the size that the page gives it; the wish is only remembered. */
    public void appletResize(int width, int height) {
        appletSize = new Dimension(width, height);
    }

    void setState(boolean active) {
        isActive = active;
    }
}
