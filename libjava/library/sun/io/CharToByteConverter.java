package sun.io;

/**
 * Turns chars into the bytes of an encoding, keeping across calls a surrogate pair split between
 * them and any shift state. Each kind implements encode(), one char at a time; a char the
 * encoding lacks becomes the substitution bytes, or with substitution off an
 * UnknownCharacterException.
 */
public abstract class CharToByteConverter {
    /** What encode() answers for a char it cannot write. */
    static final int UNMAPPABLE = -1;

    protected boolean subMode = true;
    protected byte[] subBytes = {(byte) '?'};
    protected int charOff;
    protected int byteOff;
    protected int badInputLength;

    public static CharToByteConverter getDefault() {
        try {
            return getConverter(Encodings.defaultName());
        } catch (java.io.UnsupportedEncodingException e) {
            return new CharToByteISO8859_1();
        }
    }

    public static CharToByteConverter getConverter(String encoding)
            throws java.io.UnsupportedEncodingException {
        return (CharToByteConverter) Encodings.make("CharToByte", encoding);
    }

    public abstract String getCharacterEncoding();

    /**
     * Writes c at out[pos], which has getMaxBytesPerChar() bytes of room; answers the bytes
     * written, or UNMAPPABLE having written none.
     */
    abstract int encode(char c, byte[] out, int pos);

    /** Writes what ends the output (a shift back, say) at out[pos]; answers the bytes written. */
    int finish(byte[] out, int pos) {
        return 0;
    }

    /** Writes what returns to the initial shift state at out[pos]; answers the bytes written. */
    int unshift(byte[] out, int pos) {
        return 0;
    }

    /** How many bytes unshift() would write now. */
    int unshiftLength() {
        return 0;
    }

    /** Forgets any shift state and half of a surrogate pair. */
    void clear() {
    }

    public abstract int getMaxBytesPerChar();

    public boolean canConvert(char c) {
        byte[] scratch = new byte[getMaxBytesPerChar()];
        CharToByteConverter probe;
        try {
            probe = getConverter(getCharacterEncoding());
        } catch (java.io.UnsupportedEncodingException e) {
            return false;
        }
        return probe.encode(c, scratch, 0) != UNMAPPABLE;
    }

    public int convert(char[] input, int inStart, int inEnd, byte[] output, int outStart,
            int outEnd) throws MalformedInputException, UnknownCharacterException,
            ConversionBufferFullException {
        charOff = inStart;
        byteOff = outStart;
        while (charOff < inEnd) {
            if (outEnd - byteOff < getMaxBytesPerChar())
                throw new ConversionBufferFullException();
            int n = encode(input[charOff], output, byteOff);
            if (n == UNMAPPABLE) {
                if (!subMode) {
                    badInputLength = 1;
                    throw new UnknownCharacterException();
                }
                // The substitution bytes are text of the initial state: in a shifted state they
                // would be read as half of some other character.
                if (outEnd - byteOff < unshiftLength() + subBytes.length)
                    throw new ConversionBufferFullException();
                byteOff += unshift(output, byteOff);
                for (int i = 0; i < subBytes.length; i++)
                    output[byteOff++] = subBytes[i];
            } else {
                byteOff += n;
            }
            charOff++;
        }
        return byteOff - outStart;
    }

    public int flush(byte[] output, int outStart, int outEnd)
            throws MalformedInputException, ConversionBufferFullException {
        byteOff = outStart;
        charOff = 0;
        if (outEnd - byteOff < getMaxBytesPerChar())
            throw new ConversionBufferFullException();
        byteOff += finish(output, byteOff);
        clear();
        return byteOff - outStart;
    }

    public void reset() {
        clear();
        byteOff = 0;
        charOff = 0;
    }

    public byte[] convertAll(char[] input) throws MalformedInputException {
        reset();
        byte[] out = new byte[(input.length + 1) * getMaxBytesPerChar()];
        try {
            int n = convert(input, 0, input.length, out, 0, out.length);
            n += flush(out, n, out.length);
            byte[] exact = new byte[n];
            System.arraycopy(out, 0, exact, 0, n);
            return exact;
        } catch (UnknownCharacterException e) {
            throw new InternalError();
        } catch (ConversionBufferFullException e) {
            throw new InternalError();
        }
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

    public void setSubstitutionBytes(byte[] newSubBytes) throws IllegalArgumentException {
        if (newSubBytes == null || newSubBytes.length > getMaxBytesPerChar())
            throw new IllegalArgumentException();
        subBytes = (byte[]) newSubBytes.clone();
    }

    public String toString() {
        return "CharToByteConverter: " + getCharacterEncoding();
    }
}
