package sun.audio;

import java.io.IOException;

/** Raised for sound data that is not 8-bit μ-law at 8000 samples a second, in one channel. */
public class InvalidAudioFormatException extends IOException {
    public InvalidAudioFormatException() {
        super();
    }

    public InvalidAudioFormatException(String s) {
        super(s);
    }
}
