package sun.security.provider;

import java.security.Provider;

/** The library's own provider: the SHA-1 and MD5 digests and the SHA-1 random generator. */
public final class Sun extends Provider {
    public Sun() {
        super("SUN", 1.1, "SUN provider (SHA-1 and MD5 digests; SHA1PRNG SecureRandom)");
        put("MessageDigest.SHA", "sun.security.provider.SHA");
        put("Alg.Alias.MessageDigest.SHA-1", "SHA");
        put("Alg.Alias.MessageDigest.SHA1", "SHA");
        put("MessageDigest.MD5", "sun.security.provider.MD5");
        put("SecureRandom.SHA1PRNG", "sun.security.provider.SecureRandom");
    }
}
