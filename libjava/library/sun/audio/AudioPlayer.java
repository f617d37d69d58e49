package sun.audio;

import java.io.InputStream;

/**
 * The thread that plays sun/audio's streams: start hands it a stream of μ-law samples, stop takes
 * one away. It opens the device while it has streams and waits while it has none.
 */
public class AudioPlayer extends Thread {
    public static final AudioPlayer player = new AudioPlayer();

    private AudioDevice devAudio = AudioDevice.device;

    private AudioPlayer() {
        super("Audio Player");
        setDaemon(true);
        setPriority(MAX_PRIORITY);
        start();
    }

    public synchronized void start(InputStream in) {
        devAudio.openChannel(in);
        notifyAll();
    }

    public synchronized void stop(InputStream in) {
        devAudio.closeChannel(in);
    }

    public void run() {
        for (;;) {
            if (devAudio.openChannels() == 0)
                devAudio.drain();
            synchronized (this) {
                while (devAudio.openChannels() == 0) {
                    devAudio.close();
                    try {
                        wait();
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }
            devAudio.open();
            if (devAudio.isOpen())
                devAudio.play();
            else
                devAudio.closeStreams();
        }
    }
}
