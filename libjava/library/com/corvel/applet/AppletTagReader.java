package com.corvel.applet;

import java.io.IOException;
import java.io.Reader;
import java.util.Hashtable;

/**
 * Reads a document for its first APPLET tag and the PARAM tags inside it, for an applet that is
 * started from a document rather than announced by the browser. Only tag names and attributes
 * are read; all other text is passed over.
 */
public class AppletTagReader {
    private static final int END = -1;
    private static final int NOTHING_AHEAD = -2;
    private static final int ATTRIBUTE_CAPACITY = 3;

    private final Reader in;
    private int ahead = NOTHING_AHEAD;

    public AppletTagReader(Reader in) {
        this.in = in;
    }

    /**
     * The first applet of the document, its id -1; null when there is none, when its tag cannot
     * be read, or when an applet tag stands inside another.
     */
    public XAppletInfo readFirstApplet(String documentUrl) throws IOException {
        XAppletInfo open = null;
        for (;;) {
            int c = next();
            if (c == END)
                return open;
            if (c != '<')
                continue;
            boolean endTag = peek() == '/';
            if (endTag)
                next();
            String name = readRun().trim().toLowerCase();
            if (endTag) {
                if (name.equals("applet") && open != null)
                    return open;
            } else if (name.equals("applet")) {
                if (open != null) {
                    System.out.println("ERROR : Can not nest applet tag.");
                    return null;
                }
                Hashtable attributes = parseTagAttr();
                if (attributes != null)
                    open = new XAppletInfo(-1, documentUrl, attributes);
            } else if (name.equals("param")) {
                Hashtable attributes = parseTagAttr();
                if (open != null && attributes != null) {
                    String param = (String) attributes.get("name");
                    String value = (String) attributes.get("value");
                    if (param != null)
                        open.appendParam(param, value == null ? "" : value);
                } else {
                    System.out.println("Warning : param tag is found in out of applet tag");
                }
            }
        }
    }

    /**
     * The attributes up to the tag's end, lower-case names to values; null when there are none
     * or an attribute has no "=".
     */
    Hashtable parseTagAttr() throws IOException {
        Hashtable attributes = null;
        for (;;) {
            skipWhiteSpace();
            int c = peek();
            if (c == '>' || c == END) {
                next();
                return attributes;
            }
            String name = readField();
            skipWhiteSpace();
            if (peek() != '=') {
                System.out.println("Applet tag parse error.");
                return null;
            }
            next();
            skipWhiteSpace();
            String value = readField();
            if (attributes == null)
                attributes = new Hashtable(ATTRIBUTE_CAPACITY);
            attributes.put(name.toLowerCase(), value);
        }
    }

    /** A name or value: a quoted text up to its closing quote, or a run of tag characters. */
    private String readField() throws IOException {
        if (peek() != '"')
            return readRun();
        next();
        StringBuffer text = new StringBuffer();
        for (int c = next(); c != '"' && c != END; c = next())
            text.append((char) c);
        return text.toString();
    }

    private String readRun() throws IOException {
        StringBuffer run = new StringBuffer();
        while (isTagCharacter(peek()))
            run.append((char) next());
        return run.toString();
    }

    private void skipWhiteSpace() throws IOException {
        for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = peek())
            next();
    }

    private static boolean isTagCharacter(int c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                || "#%&*+-./_".indexOf(c) >= 0;
    }

    private int peek() throws IOException {
        if (ahead == NOTHING_AHEAD)
            ahead = in.read();
        return ahead;
    }

    private int next() throws IOException {
        int c = peek();
        ahead = NOTHING_AHEAD;
        return c;
    }
}
