import com.corvel.applet.AppletAudioClip;
import java.applet.AudioClip;

/** A clip looped through sun/audio's player, whose thread is a daemon, and main returns. */
public class LoopedSound {
    public static void main(String[] args) {
        byte[] tone = new byte[4000];
        for (int i = 0; i < tone.length; i++)
            tone[i] = (byte) (i * 7);
        AudioClip clip = new AppletAudioClip(AudioMix.au(tone, AudioMix.MULAW, AudioMix.RATE));
        clip.loop();
        System.out.println("looping");
    }
}
