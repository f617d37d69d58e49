package sun.io;

/**
 * ISO-2022-JP (RFC 1468): ASCII until an escape sequence shifts to JIS X 0208 (ESC $ @ or
 * ESC $ B, two bytes of 0x21-0x7E a character), to JIS X 0212 (ESC $ ( D), to JIS-Roman
 * (ESC ( J) or back to ASCII (ESC ( B).
 */
public class ByteToCharISO2022JP extends ByteToCharConverter {
    static final int ESC = 0x1B;
    private static final int SET_ASCII = 0;
    private static final int SET_ROMAN = 1;
    private static final int SET_JIS0208 = 2;
    private static final int SET_JIS0212 = 3;
    private static final int CELL_BASE = 0x21;
    private static final int CELL_LAST = 0x7E;
    /** JIS-Roman differs from ASCII in its yen sign and overline. */
    private static final int ROMAN_YEN = 0x5C;
    private static final int ROMAN_OVERLINE = 0x7E;

    private int set = SET_ASCII;
    /** The escape sequence read so far, as its bytes after ESC; -1 outside one. */
    private int escape = -1;
    private int escapeLength;
    private int first;

    public String getCharacterEncoding() {
        return "ISO2022JP";
    }

    int step(int b) {
        if (escape >= 0)
            return stepEscape(b);
        if (b == ESC) {
            if (first != 0) {
                first = 0;
                return MALFORMED_BEFORE;
            }
            escape = 0;
            escapeLength = 0;
            return NEED_MORE;
        }
        if (b >= 0x80)
            return MALFORMED;
        if (set == SET_ASCII || b < CELL_BASE || b > CELL_LAST) {
            if (first != 0) {
                first = 0;
                return MALFORMED_BEFORE;
            }
            if (set == SET_ROMAN && b == ROMAN_YEN)
                return '\u00a5';
            if (set == SET_ROMAN && b == ROMAN_OVERLINE)
                return '\u203e';
            return b;
        }
        if (set == SET_ROMAN)
            return b == ROMAN_YEN ? '\u00a5' : b == ROMAN_OVERLINE ? '\u203e' : b;
        if (first == 0) {
            first = b;
            return NEED_MORE;
        }
        int cell = (first - CELL_BASE) * JapaneseCells.CELLS + (b - CELL_BASE);
        first = 0;
        int c = set == SET_JIS0208 ? JapaneseCells.basic(cell) : JapaneseCells.supplementary(cell);
        return c < 0 ? MALFORMED : c;
    }

    private int stepEscape(int b) {
        escape = (escape << 8) | b;
        escapeLength++;
        int chosen = -1;
        if (escapeLength == 2) {
            if (escape == (('(' << 8) | 'B'))
                chosen = SET_ASCII;
            else if (escape == (('(' << 8) | 'J'))
                chosen = SET_ROMAN;
            else if (escape == (('$' << 8) | '@') || escape == (('$' << 8) | 'B'))
                chosen = SET_JIS0208;
            else if (escape == (('$' << 8) | '('))
                return NEED_MORE;
        } else if (escapeLength == 3 && escape == (('$' << 16) | ('(' << 8) | 'D')) {
            chosen = SET_JIS0212;
        } else if (escapeLength == 1 && (b == '(' || b == '$')) {
            return NEED_MORE;
        }
        escape = -1;
        if (chosen < 0)
            return MALFORMED;
        set = chosen;
        return NEED_MORE;
    }

    boolean pending() {
        return first != 0 || escape >= 0;
    }

    void clear() {
        set = SET_ASCII;
        escape = -1;
        first = 0;
    }
}
