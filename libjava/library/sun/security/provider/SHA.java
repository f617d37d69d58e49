package sun.security.provider;

/** SHA-1 (FIPS 180-1): a 160-bit hash. */
public final class SHA extends BlockDigest {
    private static final int HASH_BYTES = 20;
    private static final int[] INITIAL = {
        0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0
    };
    private static final int ROUND_1 = 0x5A827999;
    private static final int ROUND_2 = 0x6ED9EBA1;
    private static final int ROUND_3 = 0x8F1BBCDC;
    private static final int ROUND_4 = 0xCA62C1D6;

    private int[] h = new int[5];
    private int[] w = new int[80];

    public SHA() {
        super("SHA", true);
        resetState();
    }

    void resetState() {
        System.arraycopy(INITIAL, 0, h, 0, INITIAL.length);
    }

    protected int engineGetDigestLength() {
        return HASH_BYTES;
    }

    void compress(byte[] b, int off) {
        for (int t = 0; t < 16; t++, off += 4)
            w[t] = (b[off] << 24) | ((b[off + 1] & 0xFF) << 16) | ((b[off + 2] & 0xFF) << 8)
                    | (b[off + 3] & 0xFF);
        for (int t = 16; t < 80; t++) {
            int x = w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16];
            w[t] = (x << 1) | (x >>> 31);
        }
        int a = h[0], bb = h[1], c = h[2], d = h[3], e = h[4];
        for (int t = 0; t < 80; t++) {
            int f;
            if (t < 20)
                f = ((bb & c) | (~bb & d)) + ROUND_1;
            else if (t < 40)
                f = (bb ^ c ^ d) + ROUND_2;
            else if (t < 60)
                f = ((bb & c) | (bb & d) | (c & d)) + ROUND_3;
            else
                f = (bb ^ c ^ d) + ROUND_4;
            int temp = ((a << 5) | (a >>> 27)) + f + e + w[t];
            e = d;
            d = c;
            c = (bb << 30) | (bb >>> 2);
            bb = a;
            a = temp;
        }
        h[0] += a;
        h[1] += bb;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }

    byte[] state() {
        byte[] out = new byte[HASH_BYTES];
        for (int i = 0; i < HASH_BYTES; i++)
            out[i] = (byte) (h[i >> 2] >>> (24 - 8 * (i & 3)));
        return out;
    }

    public Object clone() throws CloneNotSupportedException {
        SHA copy = (SHA) super.clone();
        copy.h = (int[]) h.clone();
        copy.w = new int[80];
        return copy;
    }
}
