package sun.audio;

/** The μ-law samples of a sound, held in memory so that streams can play them again. */
public class AudioData {
    byte[] buffer;

    public AudioData(byte[] buffer) {
        this.buffer = buffer;
    }
}
