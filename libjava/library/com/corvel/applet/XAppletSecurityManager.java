package com.corvel.applet;

import sun.applet.AppletSecurity;

/**
 * The sandbox of the applets of the page: applets' classes are those of an AppletClassLoader,
 * which names their code base, their thread group and the files they may read. The applet
 * manager's own thread group is the host's: an applet reaches only threads under its own group,
 * and the threads it makes from the host's threads join that group.
 */
public class XAppletSecurityManager extends AppletSecurity {
    ThreadGroup mainThreadGroup;

    public XAppletSecurityManager(ThreadGroup group) {
        if (group == null)
            throw new NullPointerException("Thread Group is null!");
        mainThreadGroup = group;
    }

    protected boolean isAppletLoader(ClassLoader loader) {
        return loader instanceof AppletClassLoader;
    }

    protected boolean isLoaderWork(Class c) {
        return c == AppletClassLoader.StreamOpening.class;
    }

    protected String codeBaseHost(ClassLoader applet) {
        return ((AppletClassLoader) applet).codeBaseHost();
    }

    protected boolean mayRead(ClassLoader applet, String file) {
        return ((AppletClassLoader) applet).grantsReading(file);
    }

    protected ThreadGroup appletThreadGroup(ClassLoader applet) {
        return ((AppletClassLoader) applet).getThreadGroup();
    }
}
