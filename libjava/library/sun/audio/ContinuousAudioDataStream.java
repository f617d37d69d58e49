package sun.audio;

/** A stream that plays the samples of an AudioData over and over; one of no samples ends. */
public class ContinuousAudioDataStream extends AudioDataStream {
    public ContinuousAudioDataStream(AudioData data) {
        super(data);
    }

    public synchronized int read() {
        if (count == 0)
            return -1;
        if (pos >= count)
            pos = 0;
        return super.read();
    }

    public synchronized int read(byte[] b, int off, int len) {
        if (count == 0)
            return -1;
        if (len <= 0)
            return super.read(b, off, len);
        int done = 0;
        while (done < len) {
            if (pos >= count)
                pos = 0;
            done += super.read(b, off + done, len - done);
        }
        return done;
    }
}
