package sun.audio;

import java.io.ByteArrayInputStream;

/** A stream that plays the samples of an AudioData once. */
public class AudioDataStream extends ByteArrayInputStream {
    private AudioData data;

    public AudioDataStream(AudioData data) {
        super(data.buffer);
        this.data = data;
    }

    AudioData getAudioData() {
        return data;
    }
}
