package sun.io;

/**
 * Turns the bytes of an encoding into chars, keeping across calls a character whose bytes were
 * split between them. Each kind implements step(), one byte at a time; bytes that are no
 * character become the substitution char, or with substitution off a MalformedInputException.
 */
public abstract class ByteToCharConverter {
    /** What step() answers besides a character. */
    static final int NEED_MORE = -1;
    static final int MALFORMED = -2;
    /** A malformed sequence that ends before this byte, which must be stepped again. */
    static final int MALFORMED_BEFORE = -3;
    private static final int BMP_LIMIT = 0x10000;

    protected boolean subMode = true;
    protected char[] subChars = {'\uFFFD'};
    protected int charOff;
    protected int byteOff;
    protected int badInputLength;

    public static ByteToCharConverter getDefault() {
        try {
            return getConverter(Encodings.defaultName());
        } catch (java.io.UnsupportedEncodingException e) {
            return new ByteToCharISO8859_1();
        }
    }

    public static ByteToCharConverter getConverter(String encoding)
            throws java.io.UnsupportedEncodingException {
        return (ByteToCharConverter) Encodings.make("ByteToChar", encoding);
    }

    public abstract String getCharacterEncoding();

    /** The next character of the byte b, NEED_MORE, MALFORMED or MALFORMED_BEFORE. */
    abstract int step(int b);

    /** Whether a character is begun and not finished. */
    abstract boolean pending();

    /** Forgets any begun character and shift state. */
    abstract void clear();

    public int convert(byte[] input, int inStart, int inEnd, char[] output, int outStart,
            int outEnd) throws MalformedInputException, ConversionBufferFullException {
        byteOff = inStart;
        charOff = outStart;
        while (byteOff < inEnd) {
            if (outEnd - charOff < 2)
                if (charOff == outEnd || mayMakeTwo())
                    throw new ConversionBufferFullException();
            int r = step(input[byteOff] & 0xFF);
            if (r == MALFORMED_BEFORE) {
                substitute(output, outEnd, 1);
                continue;
            }
            byteOff++;
            if (r == NEED_MORE)
                continue;
            if (r == MALFORMED) {
                substitute(output, outEnd, 1);
            } else if (r >= BMP_LIMIT) {
                output[charOff++] = (char) (0xD800 + ((r - BMP_LIMIT) >> 10));
                output[charOff++] = (char) (0xDC00 + ((r - BMP_LIMIT) & 0x3FF));
            } else {
                output[charOff++] = (char) r;
            }
        }
        return charOff - outStart;
    }

    /** Whether the next character could take two chars (a surrogate pair). */
    boolean mayMakeTwo() {
        return false;
    }

    private void substitute(char[] output, int outEnd, int badLength)
            throws MalformedInputException, ConversionBufferFullException {
        if (!subMode) {
            badInputLength = badLength;
            throw new MalformedInputException();
        }
        if (outEnd - charOff < subChars.length)
            throw new ConversionBufferFullException();
        for (int i = 0; i < subChars.length; i++)
            output[charOff++] = subChars[i];
    }

    /** Ends the input: a character left unfinished is malformed. */
    public int flush(char[] output, int outStart, int outEnd)
            throws MalformedInputException, ConversionBufferFullException {
        charOff = outStart;
        byteOff = 0;
        if (pending()) {
            clear();
            substitute(output, outEnd, 1);
        }
        clear();
        return charOff - outStart;
    }

    public void reset() {
        clear();
        byteOff = 0;
        charOff = 0;
    }

    public char[] convertAll(byte[] input) throws MalformedInputException {
        reset();
        char[] out = new char[input.length * getMaxCharsPerByte() + 2];
        try {
            int n = convert(input, 0, input.length, out, 0, out.length);
            n += flush(out, n, out.length);
            char[] exact = new char[n];
            System.arraycopy(out, 0, exact, 0, n);
            return exact;
        } catch (ConversionBufferFullException e) {
            throw new InternalError();
        }
    }

    public int getMaxCharsPerByte() {
        return 1;
    }

    public int getBadInputLength() {
        return badInputLength;
    }

    public int nextCharIndex() {
        return charOff;
    }

    public int nextByteIndex() {
        return byteOff;
    }

    public void setSubstitutionMode(boolean doSub) {
        subMode = doSub;
    }

    public void setSubstitutionChars(char[] c) throws IllegalArgumentException {
        if (c == null || c.length > getMaxCharsPerByte())
            throw new IllegalArgumentException();
        subChars = (char[]) c.clone();
    }

    public String toString() {
        return "ByteToCharConverter: " + getCharacterEncoding();
    }
}
