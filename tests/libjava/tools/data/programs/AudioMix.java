import com.corvel.applet.AudioC;

/**
 * Two clips sounding at once, one of them looped, until the looped one is stopped: what reaches
 * the audio device's file sink is their mix.
 */
public class AudioMix {
    static final int MULAW = 1;
    static final int RATE = 8000;

    /** A Sun audio file of μ-law samples. */
    static byte[] au(byte[] samples, int encoding, int rate) {
        int[] header = {0x2e736e64, 24, samples.length, encoding, rate, 1};
        byte[] file = new byte[24 + samples.length];
        for (int i = 0; i < header.length; i++) {
            for (int b = 0; b < 4; b++)
                file[i * 4 + b] = (byte) (header[i] >> (24 - 8 * b));
        }
        System.arraycopy(samples, 0, file, 24, samples.length);
        return file;
    }

    public static void main(String[] args) throws InterruptedException {
        // 0x80 is the loudest positive sample; 0x90 and 0x10 are 15996 and -15996.
        byte[] loud = new byte[3000];
        for (int i = 0; i < loud.length; i++)
            loud[i] = (byte) 0x80;
        byte[] square = new byte[1000];
        for (int i = 0; i < square.length; i++)
            square[i] = (byte) (i < 500 ? 0x90 : 0x10);
        AudioC looped = new AudioC(au(square, MULAW, RATE));
        AudioC once = new AudioC(au(loud, MULAW, RATE));
        looped.loop();
        once.play();
        Thread.sleep(1200);
        looped.stop();
        // What is queued goes out at its pace before the program ends.
        Thread.sleep(1300);
        System.out.println("played");
    }
}
