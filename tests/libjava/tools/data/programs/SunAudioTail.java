import java.io.ByteArrayInputStream;
import sun.audio.AudioDataStream;
import sun.audio.AudioPlayer;
import sun.audio.AudioStream;

/**
 * A clip played once through sun/audio's player, which closes the device as soon as it has no
 * stream left: the whole clip must still be heard.
 */
public class SunAudioTail {
    public static void main(String[] args) throws Exception {
        // 0x80 is the loudest positive sample.
        byte[] loud = new byte[3000];
        for (int i = 0; i < loud.length; i++)
            loud[i] = (byte) 0x80;
        byte[] au = AudioMix.au(loud, AudioMix.MULAW, AudioMix.RATE);
        AudioPlayer.player.start(new AudioDataStream(new AudioStream(new ByteArrayInputStream(au))
                .getData()));
        // The clip lasts 375 ms; the player has closed the device well before this ends.
        Thread.sleep(1500);
        System.out.println("played");
    }
}
