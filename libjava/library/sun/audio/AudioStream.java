package sun.audio;

import java.io.ByteArrayOutputStream;
import java.io.FilterInputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * The samples of a Sun audio file (".au"), read past its header. Only 8-bit μ-law at 8000
 * samples a second, in one channel, is taken: other data raises InvalidAudioFormatException.
 */
public class AudioStream extends FilterInputStream {
    private static final int MAGIC = 0x2e736e64; // ".snd"
    private static final int HEADER_WORDS = 6;
    private static final int HEADER_BYTES = HEADER_WORDS * 4;
    private static final int UNKNOWN_SIZE = -1;
    private static final int ENCODING_MULAW_8 = 1;
    private static final int SAMPLE_RATE = 8000;
    private static final int CHANNELS = 1;

    /** Sample bytes that the header promises, or -1 when it does not say. */
    private int length;

    public AudioStream(InputStream in) throws IOException {
        super(in);
        if (readWord() != MAGIC)
            throw new InvalidAudioFormatException("not an audio file");
        int headerBytes = readWord();
        length = readWord();
        int encoding = readWord();
        int rate = readWord();
        int channels = readWord();
        if (encoding != ENCODING_MULAW_8 || rate != SAMPLE_RATE || channels != CHANNELS)
            throw new InvalidAudioFormatException("not 8-bit mu-law at 8000 Hz, mono");
        if (headerBytes < HEADER_BYTES)
            throw new InvalidAudioFormatException("bad header");
        // The rest of the header is its annotation.
        for (int left = headerBytes - HEADER_BYTES; left > 0; left--) {
            if (in.read() < 0)
                throw new InvalidAudioFormatException("truncated header");
        }
        if (length < 0)
            length = UNKNOWN_SIZE;
    }

    private int readWord() throws IOException {
        int word = 0;
        for (int i = 0; i < 4; i++) {
            int b = in.read();
            if (b < 0)
                throw new InvalidAudioFormatException("truncated header");
            word = (word << 8) | b;
        }
        return word;
    }

    /** Sample bytes that the header gives, or -1 when it leaves them to the end of the file. */
    public int getLength() {
        return length;
    }

    /** Reads the samples to the promised length or the end of the file, whichever comes first. */
    public AudioData getData() throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] chunk = new byte[1024];
        int left = length;
        while (left != 0) {
            int want = left < 0 || left > chunk.length ? chunk.length : left;
            int n = read(chunk, 0, want);
            if (n < 0)
                break;
            out.write(chunk, 0, n);
            if (left > 0)
                left -= n;
        }
        return new AudioData(out.toByteArray());
    }
}
