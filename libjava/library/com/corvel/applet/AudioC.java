package com.corvel.applet;

import java.applet.AudioClip;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import sun.audio.AudioData;
import sun.audio.AudioDataStream;
import sun.audio.AudioStream;

/**
 * An applet's audio clip, played by the plug-in's audio device. The clip's samples come from Sun
 * audio (".au") bytes, or are read from a URL on a thread of their own; until they have arrived
 * the last of play, loop and stop is remembered and then done. A clip that is not 8-bit μ-law at
 * 8000 samples a second, or that cannot be read, stays silent.
 */
public class AudioC implements AudioClip {
    private static final int NONE = 0;
    private static final int PLAY = 1;
    private static final int LOOP = 2;
    private static final int STOP = 3;

    /** The native clip, 0 while there is none. Read and written by the natives. */
    private int id;
    private boolean arrived;
    private int pending = NONE;

    public AudioC(byte[] data) {
        usePlayer();
        arrive(data);
    }

    public AudioC(final URL url) {
        usePlayer();
        Thread loader = new Thread() {
            public void run() {
                byte[] data = null;
                try {
                    InputStream in = url.openStream();
                    try {
                        data = readAll(in);
                    } finally {
                        in.close();
                    }
                } catch (IOException e) {
                } catch (SecurityException e) {
                }
                arrive(data);
            }
        };
        loader.setDaemon(true);
        loader.start();
    }

    static byte[] readAll(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] chunk = new byte[4096];
        int n;
        while ((n = in.read(chunk, 0, chunk.length)) >= 0)
            out.write(chunk, 0, n);
        return out.toByteArray();
    }

    /** The μ-law samples of Sun audio bytes, or null when they are of another kind. */
    private static byte[] samplesOf(byte[] data) {
        if (data == null)
            return null;
        try {
            AudioData audio = new AudioStream(new ByteArrayInputStream(data)).getData();
            return readAll(new AudioDataStream(audio));
        } catch (IOException e) {
            return null;
        }
    }

    private synchronized void arrive(byte[] data) {
        byte[] samples = samplesOf(data);
        if (samples != null)
            create(samples);
        arrived = true;
        int request = pending;
        pending = NONE;
        perform(request);
    }

    private void perform(int request) {
        if (id == 0)
            return;
        if (request == PLAY)
            play0();
        else if (request == LOOP)
            loop0();
        else if (request == STOP)
            stop0();
    }

    private synchronized void request(int what) {
        if (arrived)
            perform(what);
        else
            pending = what;
    }

    public void play() {
        request(PLAY);
    }

    public void loop() {
        request(LOOP);
    }

    public void stop() {
        request(STOP);
    }

    // Natives, bound by name.
    private native void create(byte[] samples);

    private native void usePlayer();

    protected native void finalize();

    private native void play0();

    private native void loop0();

    private native void stop0();
}
