package java.security;

/**
 * A one-way hash of a byte sequence. A provider's digest is a subclass that implements the
 * engine methods; getInstance finds one by the algorithm's name.
 */
public abstract class MessageDigest {
    private String algorithm;
    private Provider provider;

    protected MessageDigest(String algorithm) {
        this.algorithm = algorithm;
    }

    public static MessageDigest getInstance(String algorithm) throws NoSuchAlgorithmException {
        try {
            return getInstance(algorithm, (String) null);
        } catch (NoSuchProviderException e) {
            throw new NoSuchAlgorithmException(algorithm);
        }
    }

    public static MessageDigest getInstance(String algorithm, String provider)
            throws NoSuchAlgorithmException, NoSuchProviderException {
        Object made = Security.newImplementation("MessageDigest", algorithm, provider);
        if (!(made instanceof MessageDigest))
            throw new NoSuchAlgorithmException(algorithm);
        MessageDigest digest = (MessageDigest) made;
        digest.algorithm = algorithm;
        digest.provider = Security.getProvider(provider == null ? "SUN" : provider);
        return digest;
    }

    public final Provider getProvider() {
        return provider;
    }

    public void update(byte input) {
        engineUpdate(input);
    }

    public void update(byte[] input, int offset, int len) {
        if (input == null)
            throw new IllegalArgumentException("No input buffer given");
        if (offset < 0 || len < 0 || offset > input.length - len)
            throw new IllegalArgumentException("Bad offset or length");
        engineUpdate(input, offset, len);
    }

    public void update(byte[] input) {
        engineUpdate(input, 0, input.length);
    }

    /** Finishes the hash and answers it; the digest is reset. */
    public byte[] digest() {
        return engineDigest();
    }

    public byte[] digest(byte[] input) {
        update(input);
        return digest();
    }

    /** Stores the hash in buf from offset; answers its length. */
    public int digest(byte[] buf, int offset, int len) throws DigestException {
        byte[] hash = engineDigest();
        if (len < hash.length || offset < 0 || offset > buf.length - hash.length)
            throw new DigestException("Output buffer too small");
        System.arraycopy(hash, 0, buf, offset, hash.length);
        return hash.length;
    }

    public String toString() {
        return algorithm + " Message Digest from " + (provider == null ? "?" : provider.getName());
    }

    public static boolean isEqual(byte[] digesta, byte[] digestb) {
        if (digesta == digestb)
            return true;
        if (digesta == null || digestb == null || digesta.length != digestb.length)
            return false;
        int difference = 0;
        for (int i = 0; i < digesta.length; i++)
            difference |= digesta[i] ^ digestb[i];
        return difference == 0;
    }

    public void reset() {
        engineReset();
    }

    public final String getAlgorithm() {
        return algorithm;
    }

    public final int getDigestLength() {
        return engineGetDigestLength();
    }

    public Object clone() throws CloneNotSupportedException {
        if (this instanceof Cloneable)
            return super.clone();
        throw new CloneNotSupportedException();
    }

    /** The length of the hash in bytes, or 0 when the digest does not say. */
    protected int engineGetDigestLength() {
        return 0;
    }

    protected abstract void engineUpdate(byte input);

    protected abstract void engineUpdate(byte[] input, int offset, int len);

    protected abstract byte[] engineDigest();

    protected abstract void engineReset();
}
