package com.corvel.applet;

import java.util.Hashtable;
import java.util.Properties;

/**
 * What the applet manager knows of one applet: its class, code base, document, parameters,
 * window and size, read from the plug-in's record of it. The natives name infoId; the plug-in
 * alone frees the record, after which the getters raise NullPointerException.
 */
public class XAppletInfo {
    public static final int STANDALONE = 0;
    public static final int HTML = 1;

    /** The applet's id: its record's handle, or -1 for an applet read from a document. */
    int id;
    /** The record's handle, 0 once the applet has reported that it finished. Read by natives. */
    int infoId;
    /** Lower-case parameter names to their values. */
    Properties parameters = new Properties();
    int topWndId;
    int pluginWndId;
    int width = -1;
    int height = -1;
    int argCount;
    String appletClass;
    String codeBase;
    String documentUrl;
    int udata;

    /** An applet of the page, announced by the plug-in. */
    XAppletInfo(int x, int y) {
        readWindow(x, y);
        argCount = getArgCount();
        udata = getUD();
        for (int i = 0; i < argCount; i++) {
            String arg = utf8(getArg(i));
            int eq = arg.indexOf('=');
            if (eq < 0)
                parameters.put(arg.toLowerCase(), "");
            else
                parameters.put(arg.substring(0, eq).toLowerCase(), arg.substring(eq + 1));
        }
        appletClass = utf8(getAppletClass());
        codeBase = utf8(getCodeBase());
        documentUrl = utf8(getDocumentUrl());
    }

    private XAppletInfo() {
    }

    /**
     * Only the window, size and key bindings of an applet of the page: enough for a frame that
     * says why the applet is not there.
     */
    static XAppletInfo windowOf(int x, int y) {
        XAppletInfo info = new XAppletInfo();
        info.readWindow(x, y);
        info.udata = info.getUD();
        return info;
    }

    private void readWindow(int x, int y) {
        id = x;
        create(x);
        topWndId = getTopWnd();
        pluginWndId = y;
        width = getWidth();
        height = getHeight();
    }

    /** A document to read for its first applet. */
    XAppletInfo(int x) {
        create(x);
        id = x;
        documentUrl = utf8(getDocumentUrl());
        udata = getUD();
    }

    /** An applet tag read from a document; attributes maps lower-case names to values. */
    XAppletInfo(int id, String documentUrl, Hashtable attributes) {
        this.id = id;
        this.documentUrl = documentUrl;
        if (attributes != null) {
            width = intAttribute(attributes, "width");
            height = intAttribute(attributes, "height");
            appletClass = (String) attributes.get("code");
            codeBase = (String) attributes.get("codebase");
            Object archive = attributes.get("archive");
            if (archive != null)
                parameters.put("archive", archive);
        }
    }

    /** The plug-in hands every text of the page over in UTF-8, whatever the page's own set. */
    private static String utf8(byte[] bytes) {
        try {
            return new String(bytes, "UTF8");
        } catch (java.io.UnsupportedEncodingException e) {
            return new String(bytes);
        }
    }

    private static int intAttribute(Hashtable attributes, String name) {
        Object value = attributes.get(name);
        if (value == null)
            return -1;
        try {
            return Integer.parseInt(((String) value).trim());
        } catch (NumberFormatException e) {
            return -1;
        }
    }

    void appendParam(String name, String value) {
        parameters.put(name.toLowerCase(), value);
    }

    void updateSize() {
        width = getWidth();
        height = getHeight();
    }

    /** The applet's class, code base, size and parameters, the parameters by name. */
    public String toString() {
        StringBuffer text = new StringBuffer("applet " + appletClass + " codebase " + codeBase
                + " size " + width + "x" + height);
        String[] names = new String[parameters.size()];
        int count = 0;
        for (java.util.Enumeration e = parameters.keys(); e.hasMoreElements();)
            names[count++] = (String) e.nextElement();
        for (int i = 1; i < count; i++) {
            for (int j = i; j > 0 && names[j - 1].compareTo(names[j]) > 0; j--) {
                String swap = names[j];
                names[j] = names[j - 1];
                names[j - 1] = swap;
            }
        }
        for (int i = 0; i < count; i++)
            text.append(" " + names[i] + "=" + parameters.get(names[i]));
        return text.toString();
    }

    native void create(int record);

    native int getTopWnd();

    native int getWidth();

    native int getHeight();

    native int getUD();

    native byte[] getAppletClass();

    native byte[] getCodeBase();

    native byte[] getDocumentUrl();

    native int getArgCount();

    native byte[] getArg(int index);

    native void setAppletFinished();
}
