package java.awt;

/**
 * The measures of a font on a screen. This base answers from the font's size alone; a toolkit's
 * metrics override the measures, and at least one of charWidth, charsWidth and stringWidth.
 */
public abstract class FontMetrics implements java.io.Serializable {
    private static final int LATIN_CHARS = 256;

    protected Font font;

    protected FontMetrics(Font font) {
        this.font = font;
    }

    public Font getFont() {
        return font;
    }

    public int getLeading() {
        return 0;
    }

    public int getAscent() {
        return font.getSize();
    }

    public int getDescent() {
        return 0;
    }

    public int getHeight() {
        return getLeading() + getAscent() + getDescent();
    }

    public int getMaxAscent() {
        return getAscent();
    }

    public int getMaxDescent() {
        return getDescent();
    }

    /** @deprecated The misspelt name of getMaxDescent. */
    public int getMaxDecent() {
        return getMaxDescent();
    }

    /** -1: not known. */
    public int getMaxAdvance() {
        return -1;
    }

    public int charWidth(int ch) {
        return charWidth((char) ch);
    }

    public int charWidth(char ch) {
        char data[] = {ch};
        return charsWidth(data, 0, 1);
    }

    public int stringWidth(String str) {
        int len = str.length();
        char data[] = new char[len];
        str.getChars(0, len, data, 0);
        return charsWidth(data, 0, len);
    }

    public int charsWidth(char data[], int off, int len) {
        return stringWidth(new String(data, off, len));
    }

    public int bytesWidth(byte data[], int off, int len) {
        return stringWidth(new String(data, 0, off, len));
    }

    public int[] getWidths() {
        int widths[] = new int[LATIN_CHARS];
        for (char ch = 0; ch < LATIN_CHARS; ch++)
            widths[ch] = charWidth(ch);
        return widths;
    }

    public String toString() {
        return getClass().getName() + "[font=" + getFont() + "ascent=" + getAscent()
            + ", descent=" + getDescent() + ", height=" + getHeight() + "]";
    }
}
