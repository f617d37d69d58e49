package sun.security.provider;

import java.security.MessageDigest;

/**
 * The buffering and padding that SHA-1 and MD5 share: 64-byte blocks, the message ended by a
 * 1 bit, zeros, and its length in bits in the last 8 bytes of a block.
 */
abstract class BlockDigest extends MessageDigest implements Cloneable {
    static final int BLOCK_BYTES = 64;
    private static final int LENGTH_BYTES = 8;

    private byte[] block = new byte[BLOCK_BYTES];
    private int filled;
    private long total;
    private final boolean bigEndianLength;

    BlockDigest(String algorithm, boolean bigEndianLength) {
        super(algorithm);
        this.bigEndianLength = bigEndianLength;
    }

    /** Mixes one full block into the state. */
    abstract void compress(byte[] block, int offset);

    /** The state as the hash's bytes. */
    abstract byte[] state();

    abstract void resetState();

    protected void engineUpdate(byte input) {
        block[filled++] = input;
        total++;
        if (filled == BLOCK_BYTES) {
            compress(block, 0);
            filled = 0;
        }
    }

    protected void engineUpdate(byte[] input, int offset, int len) {
        total += len;
        if (filled > 0) {
            int n = Math.min(len, BLOCK_BYTES - filled);
            System.arraycopy(input, offset, block, filled, n);
            filled += n;
            offset += n;
            len -= n;
            if (filled < BLOCK_BYTES)
                return;
            compress(block, 0);
            filled = 0;
        }
        for (; len >= BLOCK_BYTES; offset += BLOCK_BYTES, len -= BLOCK_BYTES)
            compress(input, offset);
        System.arraycopy(input, offset, block, 0, len);
        filled = len;
    }

    protected byte[] engineDigest() {
        long bits = total << 3;
        block[filled++] = (byte) 0x80;
        if (filled > BLOCK_BYTES - LENGTH_BYTES) {
            while (filled < BLOCK_BYTES)
                block[filled++] = 0;
            compress(block, 0);
            filled = 0;
        }
        while (filled < BLOCK_BYTES - LENGTH_BYTES)
            block[filled++] = 0;
        for (int i = 0; i < LENGTH_BYTES; i++) {
            int shift = bigEndianLength ? 8 * (LENGTH_BYTES - 1 - i) : 8 * i;
            block[filled++] = (byte) (bits >>> shift);
        }
        compress(block, 0);
        byte[] hash = state();
        engineReset();
        return hash;
    }

    protected void engineReset() {
        filled = 0;
        total = 0;
        resetState();
    }

    public Object clone() throws CloneNotSupportedException {
        BlockDigest copy = (BlockDigest) super.clone();
        copy.block = (byte[]) block.clone();
        return copy;
    }
}
