package sun.security.provider;

/**
 * The SHA-1 generator: the state is the hash of the seed; each output block is the hash of
 * the state, and the state then becomes state + output + 1, added byte by byte from the first
 * with the carry of the bytes' signed sum, as every implementation of this generator does.
 * Seeding again hashes the old state together with the new seed.
 */
public final class SecureRandom {
    private static final int BLOCK_BYTES = 20;

    private final SHA digest = new SHA();
    private byte[] state;
    private byte[] remainder;
    private int remainderUsed;

    public synchronized void setSeed(byte[] seed) {
        if (state != null)
            digest.update(state);
        state = digest.digest(seed);
        remainder = null;
    }

    /** Whether any seed has been given. */
    public synchronized boolean seeded() {
        return state != null;
    }

    public synchronized void nextBytes(byte[] result) {
        int index = 0;
        if (remainder != null) {
            while (index < result.length && remainderUsed < BLOCK_BYTES)
                result[index++] = remainder[remainderUsed++];
            if (remainderUsed == BLOCK_BYTES)
                remainder = null;
        }
        while (index < result.length) {
            digest.update(state);
            byte[] output = digest.digest();
            advance(output);
            int n = Math.min(result.length - index, BLOCK_BYTES);
            System.arraycopy(output, 0, result, index, n);
            index += n;
            if (n < BLOCK_BYTES) {
                remainder = output;
                remainderUsed = n;
            }
        }
    }

    // state := state + output + 1; should the sum leave the state as it was, it still moves on.
    private void advance(byte[] output) {
        int carry = 1;
        boolean changed = false;
        for (int i = 0; i < state.length; i++) {
            int sum = state[i] + output[i] + carry;
            byte b = (byte) sum;
            changed |= state[i] != b;
            state[i] = b;
            carry = sum >> 8;
        }
        if (!changed)
            state[0]++;
    }
}
