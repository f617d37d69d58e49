package java.util;

/** A growable set of bits, indexed from 0. */
public final class BitSet implements Cloneable, java.io.Serializable {
    private static final long serialVersionUID = 7997698588986878753L;
    private static final int ADDRESS_BITS = 6;
    private static final int WORD_BITS = 1 << ADDRESS_BITS;
    private static final int BIT_INDEX_MASK = WORD_BITS - 1;

    private long[] bits;
    /** The size the caller asked for, kept until the set grows past it; else clone trims. */
    private transient boolean sizeIsSticky;

    public BitSet() {
        bits = new long[1];
    }

    public BitSet(int nbits) {
        if (nbits < 0)
            throw new NegativeArraySizeException(Integer.toString(nbits));
        bits = new long[(nbits + BIT_INDEX_MASK) >> ADDRESS_BITS];
        sizeIsSticky = true;
    }

    private void ensureWords(int words) {
        if (bits.length < words) {
            long[] bigger = new long[Math.max(bits.length * 2, words)];
            System.arraycopy(bits, 0, bigger, 0, bits.length);
            bits = bigger;
            sizeIsSticky = false;
        }
    }

    /** The words up to the last that holds a set bit. */
    private int wordsInUse() {
        int n = bits.length;
        while (n > 0 && bits[n - 1] == 0)
            n--;
        return n;
    }

    private static void checkIndex(int bit) {
        if (bit < 0)
            throw new IndexOutOfBoundsException(Integer.toString(bit));
    }

    public void set(int bit) {
        checkIndex(bit);
        int word = bit >> ADDRESS_BITS;
        ensureWords(word + 1);
        bits[word] |= 1L << (bit & BIT_INDEX_MASK);
    }

    public void clear(int bit) {
        checkIndex(bit);
        int word = bit >> ADDRESS_BITS;
        if (word < bits.length)
            bits[word] &= ~(1L << (bit & BIT_INDEX_MASK));
    }

    public boolean get(int bit) {
        checkIndex(bit);
        int word = bit >> ADDRESS_BITS;
        return word < bits.length && (bits[word] & (1L << (bit & BIT_INDEX_MASK))) != 0;
    }

    public void and(BitSet set) {
        if (this == set)
            return;
        int n = Math.min(bits.length, set.bits.length);
        for (int i = 0; i < n; i++)
            bits[i] &= set.bits[i];
        for (int i = n; i < bits.length; i++)
            bits[i] = 0;
    }

    public void or(BitSet set) {
        if (this == set)
            return;
        int n = set.wordsInUse();
        ensureWords(n);
        for (int i = 0; i < n; i++)
            bits[i] |= set.bits[i];
    }

    public void xor(BitSet set) {
        int n = set.wordsInUse();
        ensureWords(n);
        long[] other = set.bits;
        for (int i = 0; i < n; i++)
            bits[i] ^= other[i];
    }

    /** The number of bits the set has room for now. */
    public int size() {
        return bits.length << ADDRESS_BITS;
    }

    public int hashCode() {
        long h = 1234;
        for (int i = bits.length; --i >= 0;)
            h ^= bits[i] * (i + 1);
        return (int) ((h >> 32) ^ h);
    }

    /** Equal bits set; room for more does not count. */
    public boolean equals(Object obj) {
        if (!(obj instanceof BitSet))
            return false;
        long[] other = ((BitSet) obj).bits;
        int n = Math.max(bits.length, other.length);
        for (int i = 0; i < n; i++) {
            long a = i < bits.length ? bits[i] : 0;
            long b = i < other.length ? other[i] : 0;
            if (a != b)
                return false;
        }
        return true;
    }

    public Object clone() {
        try {
            BitSet copy = (BitSet) super.clone();
            int words = sizeIsSticky ? bits.length : wordsInUse();
            copy.bits = new long[words];
            System.arraycopy(bits, 0, copy.bits, 0, Math.min(words, bits.length));
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    /** "{1, 4, 9}" */
    public String toString() {
        StringBuffer sb = new StringBuffer("{");
        boolean first = true;
        for (int i = 0; i < (bits.length << ADDRESS_BITS); i++) {
            if ((bits[i >> ADDRESS_BITS] & (1L << (i & BIT_INDEX_MASK))) != 0) {
                if (!first)
                    sb.append(", ");
                sb.append(i);
                first = false;
            }
        }
        return sb.append('}').toString();
    }

    // The form holds the words in use, or all of them where the caller asked for the size; the
    // set itself keeps its capacity.
    private synchronized void writeObject(java.io.ObjectOutputStream out)
            throws java.io.IOException {
        long[] kept = bits;
        int words = sizeIsSticky ? bits.length : wordsInUse();
        if (words != bits.length) {
            bits = new long[words];
            System.arraycopy(kept, 0, bits, 0, words);
        }
        try {
            out.defaultWriteObject();
        } finally {
            bits = kept;
        }
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (bits == null)
            throw new java.io.InvalidObjectException("no words");
    }
}
