package java.awt;

import java.awt.peer.FontPeer;

/** A font by logical name, style and point size; the toolkit makes its peer on first use. */
public class Font implements java.io.Serializable {
    private static final long serialVersionUID = -4206021311591459213L;

    public static final int PLAIN = 0;
    public static final int BOLD = 1;
    public static final int ITALIC = 2;

    protected String name;
    protected int style;
    protected int size;

    private transient FontPeer peer;

    public Font(String name, int style, int size) {
        this.name = name;
        this.style = (style & ~(BOLD | ITALIC)) == 0 ? style : PLAIN;
        this.size = size;
    }

    /** @deprecated Fonts are drawn through the toolkit's graphics. */
    public FontPeer getPeer() {
        if (peer == null)
            peer = Toolkit.getDefaultToolkit().getFontPeer(name, style);
        return peer;
    }

    /** The platform's family of the logical name, as the "awt.font." properties give it. */
    public String getFamily() {
        String key = "awt.font." + name.toLowerCase();
        String family = null;
        try {
            family = System.getProperty(key);
        } catch (SecurityException e) {
            // An applet may not read the property; the logical name stands.
        }
        return family != null ? family : name;
    }

    public String getName() {
        return name;
    }

    public int getStyle() {
        return style;
    }

    public int getSize() {
        return size;
    }

    public boolean isPlain() {
        return style == PLAIN;
    }

    public boolean isBold() {
        return (style & BOLD) != 0;
    }

    public boolean isItalic() {
        return (style & ITALIC) != 0;
    }

    public static Font getFont(String nm) {
        return getFont(nm, null);
    }

    public static Font getFont(String nm, Font font) {
        String str = null;
        try {
            str = System.getProperty(nm);
        } catch (SecurityException e) {
            // As if the property were unset.
        }
        return str == null ? font : decode(str);
    }

    /** Reads "name-style-size" (style plain, bold, italic or bolditalic); missing parts default. */
    public static Font decode(String str) {
        String fontName = str;
        int fontSize = 12;
        int fontStyle = PLAIN;
        if (str == null)
            return new Font("Dialog", fontStyle, fontSize);
        int i = str.indexOf('-');
        if (i >= 0) {
            fontName = str.substring(0, i);
            str = str.substring(i + 1);
            i = str.indexOf('-');
            String styleName = i >= 0 ? str.substring(0, i) : str;
            String sizeText = i >= 0 ? str.substring(i + 1) : null;
            if (styleName.equals("bold"))
                fontStyle = BOLD;
            else if (styleName.equals("italic"))
                fontStyle = ITALIC;
            else if (styleName.equals("bolditalic"))
                fontStyle = BOLD | ITALIC;
            else if (sizeText == null)
                sizeText = styleName;
            if (sizeText != null) {
                try {
                    fontSize = Integer.valueOf(sizeText).intValue();
                } catch (NumberFormatException e) {
                    // The default size stands.
                }
            }
        }
        return new Font(fontName, fontStyle, fontSize);
    }

    public int hashCode() {
        return name.hashCode() ^ style ^ size;
    }

    public boolean equals(Object obj) {
        if (obj == this)
            return true;
        if (!(obj instanceof Font))
            return false;
        Font font = (Font) obj;
        return size == font.size && style == font.style && name.equals(font.name);
    }

    public String toString() {
        String strStyle;
        if (isBold())
            strStyle = isItalic() ? "bolditalic" : "bold";
        else
            strStyle = isItalic() ? "italic" : "plain";
        return getClass().getName() + "[family=" + getFamily() + ",name=" + name + ",style="
            + strStyle + ",size=" + size + "]";
    }
}
