package java.util;

/** Splits a text into tokens at delimiter characters, optionally giving the delimiters too. */
public class StringTokenizer implements Enumeration {
    private int currentPosition;
    private int maxPosition;
    private String str;
    private String delimiters;
    private boolean retTokens;

    public StringTokenizer(String str, String delim, boolean returnTokens) {
        this.str = str;
        this.maxPosition = str.length();
        this.delimiters = delim;
        this.retTokens = returnTokens;
    }

    public StringTokenizer(String str, String delim) {
        this(str, delim, false);
    }

    /** Delimited by space, tab, newline, carriage return and form feed. */
    public StringTokenizer(String str) {
        this(str, " \t\n\r\f", false);
    }

    private boolean isDelimiter(char c) {
        return delimiters.indexOf(c) >= 0;
    }

    private int skipDelimiters(int from) {
        int p = from;
        while (!retTokens && p < maxPosition && isDelimiter(str.charAt(p)))
            p++;
        return p;
    }

    private int scanToken(int from) {
        int p = from;
        while (p < maxPosition && !isDelimiter(str.charAt(p)))
            p++;
        if (retTokens && from == p && p < maxPosition)
            p++;
        return p;
    }

    public boolean hasMoreTokens() {
        return skipDelimiters(currentPosition) < maxPosition;
    }

    public String nextToken() {
        currentPosition = skipDelimiters(currentPosition);
        if (currentPosition >= maxPosition)
            throw new NoSuchElementException();
        int start = currentPosition;
        currentPosition = scanToken(currentPosition);
        return str.substring(start, currentPosition);
    }

    /** Switches to other delimiters, then gives the next token. */
    public String nextToken(String delim) {
        delimiters = delim;
        return nextToken();
    }

    public boolean hasMoreElements() {
        return hasMoreTokens();
    }

    public Object nextElement() {
        return nextToken();
    }

    /** How many more times nextToken can be called before it throws. */
    public int countTokens() {
        int count = 0;
        int p = currentPosition;
        for (;;) {
            p = skipDelimiters(p);
            if (p >= maxPosition)
                return count;
            p = scanToken(p);
            count++;
        }
    }
}
