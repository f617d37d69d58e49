package java.security;

/**
 * Random numbers from the SHA-1 generator. Without a seed of its own it seeds itself on first use
 * from the timing of the threads and the clock.
 */
public class SecureRandom extends java.util.Random {
    private static final int SELF_SEED_BYTES = 20;

    private final sun.security.provider.SecureRandom generator =
            new sun.security.provider.SecureRandom();

    public SecureRandom() {
        super(0);
    }

    public SecureRandom(byte[] seed) {
        super(0);
        setSeed(seed);
    }

    /** The 1.2 form: "SHA1PRNG" is the only algorithm, and it starts unseeded. */
    public static SecureRandom getInstance(String algorithm) throws NoSuchAlgorithmException {
        if (!algorithm.equalsIgnoreCase("SHA1PRNG"))
            throw new NoSuchAlgorithmException(algorithm + " SecureRandom not available");
        return new SecureRandom();
    }

    public synchronized void setSeed(byte[] seed) {
        generator.setSeed(seed);
    }

    /** Adds the eight bytes of seed, lowest first; Random's constructor's 0 adds none. */
    public void setSeed(long seed) {
        if (seed == 0 || generator == null)
            return;
        byte[] bytes = new byte[8];
        for (int i = 0; i < 8; i++)
            bytes[i] = (byte) (seed >>> (8 * i));
        setSeed(bytes);
    }

    public synchronized void nextBytes(byte[] bytes) {
        if (!generator.seeded())
            generator.setSeed(getSeed(SELF_SEED_BYTES));
        generator.nextBytes(bytes);
    }

    /** The next numBits bits, from whole bytes taken highest first. */
    protected final int next(int numBits) {
        int numBytes = (numBits + 7) / 8;
        byte[] b = new byte[numBytes];
        nextBytes(b);
        int next = 0;
        for (int i = 0; i < numBytes; i++)
            next = (next << 8) + (b[i] & 0xFF);
        return next >>> (numBytes * 8 - numBits);
    }

    /**
     * Seed bytes gathered from how far a thread counts while the clock moves on, with the time
     * and the state of the heap.
     */
    public static byte[] getSeed(int numBytes) {
        sun.security.provider.SHA digest = new sun.security.provider.SHA();
        long now = System.currentTimeMillis();
        for (int i = 0; i < 8; i++)
            digest.update((byte) (now >>> (8 * i)));
        Runtime rt = Runtime.getRuntime();
        long free = rt.freeMemory() ^ (rt.totalMemory() << 16) ^ new Object().hashCode();
        for (int i = 0; i < 8; i++)
            digest.update((byte) (free >>> (8 * i)));
        byte[] pool = digest.digest();
        byte[] seed = new byte[numBytes];
        for (int i = 0; i < numBytes; i++) {
            int count = 0;
            long start = System.currentTimeMillis();
            while (System.currentTimeMillis() == start) {
                count++;
                if ((count & 0xFF) == 0)
                    Thread.yield();
            }
            digest.update(pool);
            digest.update((byte) count);
            digest.update((byte) (count >>> 8));
            pool = digest.digest();
            seed[i] = pool[i % pool.length];
        }
        return seed;
    }
}
