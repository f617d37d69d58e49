import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.security.DigestInputStream;
import java.security.DigestOutputStream;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.security.NoSuchProviderException;
import java.security.SecureRandom;

/** The digests against the published vectors, their streams, and the SHA-1 random generator. */
public class Digests {
    static String hex(byte[] b) {
        StringBuffer s = new StringBuffer();
        for (int i = 0; i < b.length; i++) {
            s.append(Character.forDigit((b[i] >> 4) & 0xF, 16));
            s.append(Character.forDigit(b[i] & 0xF, 16));
        }
        return s.toString();
    }

    static byte[] ascii(String s) {
        byte[] b = new byte[s.length()];
        for (int i = 0; i < b.length; i++)
            b[i] = (byte) s.charAt(i);
        return b;
    }

    public static void main(String[] args) throws Exception {
        String[] inputs = {
            "", "a", "abc", "message digest", "abcdefghijklmnopqrstuvwxyz",
            "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
            "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
        };
        String[] names = {"SHA", "SHA-1", "MD5"};
        for (int n = 0; n < names.length; n++) {
            MessageDigest md = MessageDigest.getInstance(names[n]);
            for (int i = 0; i < inputs.length; i++)
                System.out.println(names[n] + " \"" + inputs[i] + "\" " + hex(md.digest(ascii(inputs[i]))));
        }

        // A million "a"s, fed a byte and a block at a time, and the same hash split at every length.
        MessageDigest sha = MessageDigest.getInstance("SHA-1");
        byte[] block = new byte[1000];
        for (int i = 0; i < block.length; i++)
            block[i] = (byte) 'a';
        for (int i = 0; i < 999; i++)
            sha.update(block);
        for (int i = 0; i < 1000; i++)
            sha.update((byte) 'a');
        System.out.println("SHA-1 million a " + hex(sha.digest()));
        MessageDigest md5 = MessageDigest.getInstance("MD5");
        String whole = hex(md5.digest(block));
        boolean same = true;
        for (int cut = 0; cut <= 200; cut++) {
            md5.update(block, 0, cut);
            md5.update(block, cut, block.length - cut);
            same &= hex(md5.digest()).equals(whole);
        }
        System.out.println("MD5 split anywhere " + same);

        MessageDigest copy = (MessageDigest) sha.clone();
        sha.update(ascii("ab"));
        copy.update(ascii("ab"));
        sha.update((byte) 'c');
        System.out.println("clone continues apart " + hex(sha.digest()) + " " + hex(copy.digest()));
        System.out.println("lengths " + sha.getDigestLength() + " " + md5.getDigestLength());
        System.out.println("algorithm " + sha.getAlgorithm() + " " + md5.getAlgorithm());
        System.out.println("isEqual " + MessageDigest.isEqual(ascii("ab"), ascii("ab")) + " "
                + MessageDigest.isEqual(ascii("ab"), ascii("ac")));

        MessageDigest onStream = MessageDigest.getInstance("MD5");
        DigestInputStream in = new DigestInputStream(new ByteArrayInputStream(ascii("message digest")), onStream);
        byte[] buf = new byte[8];
        in.read();
        in.on(false);
        in.read(buf, 0, 3);
        in.on(true);
        while (in.read(buf, 0, buf.length) > 0) {
        }
        System.out.println("input stream without 3 bytes " + hex(onStream.digest()) + " = " + hex(MessageDigest.getInstance("MD5").digest(ascii("mage digest"))));
        ByteArrayOutputStream sink = new ByteArrayOutputStream();
        DigestOutputStream out = new DigestOutputStream(sink, MessageDigest.getInstance("SHA"));
        out.write(ascii("ab"));
        out.write('c');
        System.out.println("output stream " + hex(out.getMessageDigest().digest()) + " " + sink.size());

        try {
            MessageDigest.getInstance("SHA-512/7");
        } catch (NoSuchAlgorithmException e) {
            System.out.println("unknown algorithm refused");
        }
        try {
            MessageDigest.getInstance("MD5", "NOBODY");
        } catch (NoSuchProviderException e) {
            System.out.println("unknown provider refused");
        }
        System.out.println("provider " + MessageDigest.getInstance("MD5", "SUN").getProvider().getName());

        SecureRandom random = SecureRandom.getInstance("SHA1PRNG");
        random.setSeed(ascii("seed"));
        byte[] r = new byte[50];
        random.nextBytes(r);
        System.out.println("SHA1PRNG " + hex(r));
        random.nextBytes(r);
        System.out.println("SHA1PRNG " + hex(r));
        System.out.println("SHA1PRNG ints " + random.nextInt() + " " + random.nextInt(1000) + " " + random.nextLong());
        random.setSeed(ascii("more"));
        byte[] s = new byte[7];
        random.nextBytes(s);
        System.out.println("SHA1PRNG reseeded " + hex(s));
        SecureRandom self = new SecureRandom();
        byte[] a = new byte[20];
        byte[] b = new byte[20];
        self.nextBytes(a);
        new SecureRandom().nextBytes(b);
        System.out.println("self-seeded differ " + !hex(a).equals(hex(b)));
    }
}
