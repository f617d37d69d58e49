package com.corvel.applet;

import java.applet.AudioClip;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import sun.audio.AudioData;
import sun.audio.AudioDataStream;
import sun.audio.AudioPlayer;
import sun.audio.AudioStream;
import sun.audio.ContinuousAudioDataStream;

/**
 * An audio clip played through sun/audio's player: each play or loop hands the player a new
 * stream over the clip's samples, and stop takes it away. A clip whose data cannot be read, or is
 * not 8-bit μ-law at 8000 samples a second, plays nothing.
 */
public class AppletAudioClip implements AudioClip {
    private AudioData data;
    private InputStream stream;

    public AppletAudioClip(URL url) {
        try {
            InputStream in = url.openStream();
            try {
                data = new AudioStream(in).getData();
            } finally {
                in.close();
            }
        } catch (IOException e) {
        } catch (SecurityException e) {
        }
    }

    public AppletAudioClip(byte[] bytes) {
        try {
            data = new AudioStream(new ByteArrayInputStream(bytes)).getData();
        } catch (IOException e) {
        }
    }

    public synchronized void play() {
        stop();
        if (data != null) {
            stream = new AudioDataStream(data);
            AudioPlayer.player.start(stream);
        }
    }

    public synchronized void loop() {
        stop();
        if (data != null) {
            stream = new ContinuousAudioDataStream(data);
            AudioPlayer.player.start(stream);
        }
    }

    public synchronized void stop() {
        if (stream != null) {
            AudioPlayer.player.stop(stream);
            stream = null;
        }
    }
}
