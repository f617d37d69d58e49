package java.io;

/**
 * Splits a stream into words, numbers, quoted strings, ordinary characters and line ends, by a
 * table of what each character of 0 to 255 is; characters above 255 are letters of words.
 */
public class StreamTokenizer {
    private Reader reader;
    private InputStream input;

    private char[] buf = new char[INITIAL_WORD];
    /** The character read ahead, or one of NEED_CHAR and SKIP_LF. */
    private int peekc = NEED_CHAR;
    private boolean pushedBack;
    private boolean forceLower;
    private int lineNumber = 1;
    private boolean eolIsSignificant;
    private boolean slashStar;
    private boolean slashSlash;
    private final byte[] ctype = new byte[TABLE_SIZE];

    public int ttype = TT_NOTHING;
    public static final int TT_EOF = -1;
    public static final int TT_EOL = '\n';
    public static final int TT_NUMBER = -2;
    public static final int TT_WORD = -3;
    /** No token has been read yet. */
    private static final int TT_NOTHING = -4;

    public String sval;
    public double nval;

    // The kinds of a character, as bits of its entry in ctype.
    private static final byte CT_WHITESPACE = 1;
    private static final byte CT_DIGIT = 2;
    private static final byte CT_ALPHA = 4;
    private static final byte CT_QUOTE = 8;
    private static final byte CT_COMMENT = 16;

    private static final int TABLE_SIZE = 256;
    private static final int INITIAL_WORD = 20;
    private static final int NEED_CHAR = Integer.MAX_VALUE;
    /** A '\r' was read: a '\n' right after it is the same line end. */
    private static final int SKIP_LF = Integer.MAX_VALUE - 1;
    private static final int LATIN_LETTERS = 128 + 32;
    private static final int BELL = 7;
    private static final int FORM_FEED = 0xC;
    private static final int VERTICAL_TAB = 0xB;

    private StreamTokenizer() {
        wordChars('a', 'z');
        wordChars('A', 'Z');
        wordChars(LATIN_LETTERS, TABLE_SIZE - 1);
        whitespaceChars(0, ' ');
        commentChar('/');
        quoteChar('"');
        quoteChar('\'');
        parseNumbers();
    }

    /** @deprecated Reads bytes as characters of 0 to 255; use the Reader form. */
    public StreamTokenizer(InputStream is) {
        this();
        if (is == null)
            throw new NullPointerException();
        input = is;
    }

    public StreamTokenizer(Reader r) {
        this();
        if (r == null)
            throw new NullPointerException();
        reader = r;
    }

    public void resetSyntax() {
        for (int i = 0; i < TABLE_SIZE; i++)
            ctype[i] = 0;
    }

    public void wordChars(int low, int hi) {
        mark(low, hi, CT_ALPHA, true);
    }

    public void whitespaceChars(int low, int hi) {
        mark(low, hi, CT_WHITESPACE, false);
    }

    public void ordinaryChars(int low, int hi) {
        mark(low, hi, (byte) 0, false);
    }

    public void ordinaryChar(int ch) {
        if (ch >= 0 && ch < TABLE_SIZE)
            ctype[ch] = 0;
    }

    public void commentChar(int ch) {
        if (ch >= 0 && ch < TABLE_SIZE)
            ctype[ch] = CT_COMMENT;
    }

    public void quoteChar(int ch) {
        if (ch >= 0 && ch < TABLE_SIZE)
            ctype[ch] = CT_QUOTE;
    }

    /** Digits, '.' and '-' begin numbers. */
    public void parseNumbers() {
        for (int i = '0'; i <= '9'; i++)
            ctype[i] |= CT_DIGIT;
        ctype['.'] |= CT_DIGIT;
        ctype['-'] |= CT_DIGIT;
    }

    // Word characters add their kind to what a character is; the other kinds replace it.
    private void mark(int low, int hi, byte kind, boolean added) {
        if (low < 0)
            low = 0;
        if (hi >= TABLE_SIZE)
            hi = TABLE_SIZE - 1;
        for (int i = low; i <= hi; i++)
            ctype[i] = added ? (byte) (ctype[i] | kind) : kind;
    }

    public void eolIsSignificant(boolean flag) {
        eolIsSignificant = flag;
    }

    public void slashStarComments(boolean flag) {
        slashStar = flag;
    }

    public void slashSlashComments(boolean flag) {
        slashSlash = flag;
    }

    public void lowerCaseMode(boolean fl) {
        forceLower = fl;
    }

    private int read() throws IOException {
        if (reader != null)
            return reader.read();
        return input.read();
    }

    private int kindOf(int c) {
        return c < TABLE_SIZE ? ctype[c] : CT_ALPHA;
    }

    /** Reads the next token into ttype, and sval or nval; answers ttype. */
    public int nextToken() throws IOException {
        if (pushedBack) {
            pushedBack = false;
            return ttype;
        }
        sval = null;
        // Comments are skipped by going round again, never by recursion: a file of a million
        // comment lines must not need a million frames.
        for (;;) {
            int c = peekc;
            // The end that a token ran into is asked of the stream again.
            if (c < 0)
                c = NEED_CHAR;
            if (c == SKIP_LF) {
                c = read();
                if (c < 0)
                    return ttype = TT_EOF;
                if (c == '\n')
                    c = NEED_CHAR;
            }
            if (c == NEED_CHAR) {
                c = read();
                if (c < 0)
                    return ttype = TT_EOF;
            }
            ttype = c;
            peekc = NEED_CHAR;
            int kind = kindOf(c);
            while ((kind & CT_WHITESPACE) != 0) {
                if (c == '\r') {
                    lineNumber++;
                    if (eolIsSignificant) {
                        peekc = SKIP_LF;
                        return ttype = TT_EOL;
                    }
                    c = read();
                    if (c == '\n')
                        c = read();
                } else {
                    if (c == '\n') {
                        lineNumber++;
                        if (eolIsSignificant)
                            return ttype = TT_EOL;
                    }
                    c = read();
                }
                if (c < 0)
                    return ttype = TT_EOF;
                kind = kindOf(c);
            }
            if ((kind & CT_DIGIT) != 0)
                return number(c);
            if ((kind & CT_ALPHA) != 0)
                return word(c);
            if ((kind & CT_QUOTE) != 0)
                return quoted(c);
            if (c == '/' && (slashSlash || slashStar)) {
                c = read();
                if (c == '*' && slashStar) {
                    if (!skipSlashStarComment())
                        return ttype = TT_EOF;
                    continue;
                }
                if (c == '/' && slashSlash) {
                    peekc = skipToLineEnd();
                    continue;
                }
                if ((ctype['/'] & CT_COMMENT) != 0) {
                    peekc = skipToLineEnd();
                    continue;
                }
                peekc = c;
                return ttype = '/';
            }
            if ((kind & CT_COMMENT) != 0) {
                peekc = skipToLineEnd();
                continue;
            }
            return ttype = c;
        }
    }

    // A number in decimal, with at most one point; a '-' that no digit or point follows is an
    // ordinary character.
    private int number(int c) throws IOException {
        boolean negative = false;
        if (c == '-') {
            c = read();
            if (c != '.' && (c < '0' || c > '9')) {
                peekc = c;
                return ttype = '-';
            }
            negative = true;
        }
        double v = 0;
        int decimals = 0;
        int seenDot = 0;
        for (;; c = read()) {
            if (c == '.' && seenDot == 0) {
                seenDot = 1;
            } else if (c >= '0' && c <= '9') {
                v = v * 10 + (c - '0');
                decimals += seenDot;
            } else {
                break;
            }
        }
        peekc = c;
        if (decimals != 0) {
            double denominator = 10;
            while (--decimals > 0)
                denominator *= 10;
            v = v / denominator;
        }
        nval = negative ? -v : v;
        return ttype = TT_NUMBER;
    }

    private int word(int c) throws IOException {
        int i = 0;
        do {
            append(i++, c);
            c = read();
        } while (c >= 0 && (kindOf(c) & (CT_ALPHA | CT_DIGIT)) != 0);
        peekc = c;
        sval = String.copyValueOf(buf, 0, i);
        if (forceLower)
            sval = sval.toLowerCase();
        return ttype = TT_WORD;
    }

    // A string up to the same quote, a line end or the end of the stream, with C's escapes.
    private int quoted(int quote) throws IOException {
        ttype = quote;
        int i = 0;
        int d = read();
        while (d >= 0 && d != quote && d != '\n' && d != '\r') {
            int c;
            if (d == '\\') {
                c = read();
                int first = c;
                if (c >= '0' && c <= '7') {
                    c = c - '0';
                    int c2 = read();
                    if (c2 >= '0' && c2 <= '7') {
                        c = (c << 3) + (c2 - '0');
                        c2 = read();
                        if (c2 >= '0' && c2 <= '7' && first <= '3') {
                            c = (c << 3) + (c2 - '0');
                            d = read();
                        } else {
                            d = c2;
                        }
                    } else {
                        d = c2;
                    }
                } else {
                    c = escaped(c);
                    d = read();
                }
            } else {
                c = d;
                d = read();
            }
            append(i++, c);
        }
        peekc = d == quote ? NEED_CHAR : d;
        sval = String.copyValueOf(buf, 0, i);
        return ttype;
    }

    private static int escaped(int c) {
        switch (c) {
        case 'a':
            return BELL;
        case 'b':
            return '\b';
        case 'f':
            return FORM_FEED;
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return VERTICAL_TAB;
        default:
            return c;
        }
    }

    private void append(int at, int c) {
        if (at >= buf.length) {
            char[] bigger = new char[buf.length * 2];
            System.arraycopy(buf, 0, bigger, 0, buf.length);
            buf = bigger;
        }
        buf[at] = (char) c;
    }

    /** Skips to the end of a slash-star comment, counting its lines; false at the stream's end. */
    private boolean skipSlashStarComment() throws IOException {
        int previous = 0;
        int c;
        while ((c = read()) != '/' || previous != '*') {
            if (c == '\r') {
                lineNumber++;
                c = read();
                if (c == '\n')
                    c = read();
            } else if (c == '\n') {
                lineNumber++;
                c = read();
            }
            if (c < 0)
                return false;
            previous = c;
        }
        return true;
    }

    /** Skips the rest of a line comment; answers the line end or -1 that stopped it. */
    private int skipToLineEnd() throws IOException {
        int c;
        while ((c = read()) != '\n' && c != '\r' && c >= 0) {
        }
        return c;
    }

    public void pushBack() {
        if (ttype != TT_NOTHING)
            pushedBack = true;
    }

    public int lineno() {
        return lineNumber;
    }

    public String toString() {
        String token;
        switch (ttype) {
        case TT_EOF:
            token = "EOF";
            break;
        case TT_EOL:
            token = "EOL";
            break;
        case TT_WORD:
            token = sval;
            break;
        case TT_NUMBER:
            token = "n=" + nval;
            break;
        case TT_NOTHING:
            token = "NOTHING";
            break;
        default:
            if (ttype < TABLE_SIZE && (ctype[ttype] & CT_QUOTE) != 0) {
                token = sval;
            } else {
                token = "'" + (char) ttype + "'";
            }
            break;
        }
        return "Token[" + token + "], line " + lineNumber;
    }
}
