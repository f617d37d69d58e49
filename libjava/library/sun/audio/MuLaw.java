package sun.audio;

/** G.711 μ-law, between bytes and 16-bit samples. */
final class MuLaw {
    private static final int BIAS = 132;
    private static final int CLIP = 32635;
    private static final int SIGN = 0x80;

    private MuLaw() {
    }

    static int toLinear(byte b) {
        int code = ~b & 0xff;
        int exponent = (code >> 4) & 0x07;
        int mantissa = code & 0x0f;
        int magnitude = (((mantissa << 3) + BIAS) << exponent) - BIAS;
        return (code & SIGN) != 0 ? -magnitude : magnitude;
    }

    /** The byte of a sample; samples beyond the 16-bit range are held at its ends. */
    static byte fromLinear(int sample) {
        int sign = 0;
        if (sample < 0) {
            sample = -sample;
            sign = SIGN;
        }
        if (sample > CLIP)
            sample = CLIP;
        sample += BIAS;
        int exponent = 7;
        for (int mask = 0x4000; (sample & mask) == 0 && exponent > 0; mask >>= 1)
            exponent--;
        int mantissa = (sample >> (exponent + 3)) & 0x0f;
        return (byte) ~(sign | (exponent << 4) | mantissa);
    }
}
