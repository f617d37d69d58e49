package sun.audio;

import java.io.IOException;
import java.io.InputStream;
import java.util.Vector;

/**
 * The sound device as a set of channels: each open stream of μ-law samples is read a buffer at a
 * time, the channels are mixed and the result is queued on the device's streaming clip.
 */
public class AudioDevice {
    public static final AudioDevice device = new AudioDevice();

    /** Samples mixed and queued at a time: 64 ms. */
    private static final int BUFFER_SAMPLES = 512;
    private static final int OPENED = 1;
    /** How often, and how long at most, a drain looks whether the last samples have gone out. */
    private static final int DRAIN_STEP_MS = 20;
    private static final int DRAIN_LIMIT_MS = 3000;

    private Vector streams = new Vector();
    private byte[] mixed = new byte[BUFFER_SAMPLES];
    private byte[] chunk = new byte[BUFFER_SAMPLES];
    private int[] sums = new int[BUFFER_SAMPLES];
    private boolean open;

    private AudioDevice() {
    }

    /** Opens the device; a device that cannot be opened is given up, and plays nothing. */
    public synchronized void open() {
        if (!open)
            open = audioOpen() == OPENED;
    }

    synchronized boolean isOpen() {
        return open;
    }

    public synchronized void close() {
        if (open) {
            audioClose();
            open = false;
        }
    }

    /**
     * Waits, holding no lock, until what was written has been played, so that closing the device
     * does not cut off its end; a new channel ends the wait.
     */
    void drain() {
        for (int waited = 0; waited < DRAIN_LIMIT_MS && openChannels() == 0 && isOpen()
                && audioDraining(); waited += DRAIN_STEP_MS) {
            try {
                Thread.sleep(DRAIN_STEP_MS);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    public synchronized void openChannel(InputStream in) {
        if (!streams.contains(in))
            streams.addElement(in);
        notifyAll();
    }

    public synchronized void closeChannel(InputStream in) {
        if (streams.removeElement(in)) {
            try {
                in.close();
            } catch (IOException e) {
            }
        }
    }

    public synchronized int openChannels() {
        return streams.size();
    }

    public synchronized void closeStreams() {
        while (!streams.isEmpty())
            closeChannel((InputStream) streams.elementAt(0));
    }

    /** Mixes one buffer from the open channels and queues it; streams that end are closed. */
    public void play() {
        int n = mix();
        if (n > 0 && open)
            audioWrite(mixed, n);
    }

    private synchronized int mix() {
        int longest = 0;
        for (int i = 0; i < BUFFER_SAMPLES; i++)
            sums[i] = 0;
        for (int s = streams.size() - 1; s >= 0; s--) {
            InputStream in = (InputStream) streams.elementAt(s);
            int n = readFully(in);
            if (n <= 0) {
                closeChannel(in);
                continue;
            }
            for (int i = 0; i < n; i++)
                sums[i] += MuLaw.toLinear(chunk[i]);
            if (n > longest)
                longest = n;
        }
        for (int i = 0; i < longest; i++)
            mixed[i] = MuLaw.fromLinear(sums[i]);
        return longest;
    }

    private int readFully(InputStream in) {
        int n = 0;
        try {
            while (n < BUFFER_SAMPLES) {
                int got = in.read(chunk, n, BUFFER_SAMPLES - n);
                if (got < 0)
                    break;
                n += got;
            }
        } catch (IOException e) {
        }
        return n;
    }

    // Natives; audioWrite waits, letting the other Java threads run, until all bytes are queued.
    private native int audioOpen();

    private native boolean audioDraining();

    private native void audioClose();

    private native void audioWrite(byte[] data, int count);
}
