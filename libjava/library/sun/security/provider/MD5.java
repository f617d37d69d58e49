package sun.security.provider;

/** MD5 (RFC 1321): a 128-bit hash. */
public final class MD5 extends BlockDigest {
    private static final int HASH_BYTES = 16;
    private static final int[] INITIAL = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    /** The rotation of each step, four a round. */
    private static final int[] SHIFTS = {
        7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21
    };
    /** The sines' constants: floor(abs(sin(i + 1)) * 2^32). */
    private static final int[] SINES = new int[64];

    static {
        for (int i = 0; i < 64; i++)
            SINES[i] = (int) (long) Math.floor(Math.abs(Math.sin(i + 1)) * 4294967296.0);
    }

    private int[] s = new int[4];
    private int[] x = new int[16];

    public MD5() {
        super("MD5", false);
        resetState();
    }

    void resetState() {
        System.arraycopy(INITIAL, 0, s, 0, INITIAL.length);
    }

    protected int engineGetDigestLength() {
        return HASH_BYTES;
    }

    void compress(byte[] b, int off) {
        for (int i = 0; i < 16; i++, off += 4)
            x[i] = (b[off] & 0xFF) | ((b[off + 1] & 0xFF) << 8) | ((b[off + 2] & 0xFF) << 16)
                    | (b[off + 3] << 24);
        int a = s[0], bb = s[1], c = s[2], d = s[3];
        for (int i = 0; i < 64; i++) {
            int round = i >> 4;
            int f;
            int k;
            if (round == 0) {
                f = (bb & c) | (~bb & d);
                k = i;
            } else if (round == 1) {
                f = (bb & d) | (c & ~d);
                k = (5 * i + 1) & 15;
            } else if (round == 2) {
                f = bb ^ c ^ d;
                k = (3 * i + 5) & 15;
            } else {
                f = c ^ (bb | ~d);
                k = (7 * i) & 15;
            }
            int sum = a + f + SINES[i] + x[k];
            int shift = SHIFTS[(round << 2) | (i & 3)];
            a = d;
            d = c;
            c = bb;
            bb += (sum << shift) | (sum >>> (32 - shift));
        }
        s[0] += a;
        s[1] += bb;
        s[2] += c;
        s[3] += d;
    }

    byte[] state() {
        byte[] out = new byte[HASH_BYTES];
        for (int i = 0; i < HASH_BYTES; i++)
            out[i] = (byte) (s[i >> 2] >>> (8 * (i & 3)));
        return out;
    }

    public Object clone() throws CloneNotSupportedException {
        MD5 copy = (MD5) super.clone();
        copy.s = (int[]) s.clone();
        copy.x = new int[16];
        return copy;
    }
}
