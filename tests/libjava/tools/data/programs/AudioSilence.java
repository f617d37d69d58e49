import com.corvel.applet.AppletAudioClip;
import com.corvel.applet.AudioC;
import java.applet.AudioClip;

/**
 * Clips played, looped and stopped where no sound can be heard, of every kind: good ones, one of
 * no samples, one of another rate, bytes that are no audio file, and clips of sun/audio's player.
 */
public class AudioSilence {
    public static void main(String[] args) throws InterruptedException {
        byte[] tone = new byte[4000];
        for (int i = 0; i < tone.length; i++)
            tone[i] = (byte) (i * 7);
        AudioClip[] clips = {
            new AudioC(AudioMix.au(tone, AudioMix.MULAW, AudioMix.RATE)),
            new AudioC(AudioMix.au(new byte[0], AudioMix.MULAW, AudioMix.RATE)),
            new AudioC(AudioMix.au(tone, AudioMix.MULAW, 22050)),
            new AudioC(tone),
            new AppletAudioClip(AudioMix.au(tone, AudioMix.MULAW, AudioMix.RATE)),
            new AppletAudioClip(AudioMix.au(new byte[0], AudioMix.MULAW, AudioMix.RATE)),
        };
        for (int round = 0; round < 3; round++) {
            for (int i = 0; i < clips.length; i++) {
                clips[i].loop();
                clips[i].play();
                clips[i].loop();
            }
            Thread.sleep(300);
            for (int i = 0; i < clips.length; i += 2)
                clips[i].stop();
            Thread.sleep(300);
            System.out.println("round " + round);
        }
        // Clips dropped while they play are freed by their finalisers, out of the player's hands.
        for (int i = 0; i < 40; i++)
            new AudioC(AudioMix.au(tone, AudioMix.MULAW, AudioMix.RATE)).loop();
        System.gc();
        System.runFinalization();
        Thread.sleep(200);
        System.out.println("dropped");
        // sun/audio's player thread, a daemon, still plays this one when the program exits.
        clips[4].loop();
        System.out.println("ran on");
        System.exit(0);
    }
}
