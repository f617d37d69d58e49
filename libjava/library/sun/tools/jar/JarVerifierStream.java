package sun.tools.jar;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.UnsupportedEncodingException;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.Enumeration;
import java.util.Hashtable;
import java.util.Vector;
import java.util.zip.ZipEntry;
import java.util.zip.ZipException;
import java.util.zip.ZipInputStream;

/**
 * Reads a Java archive entry by entry, as ZipInputStream does, and checks each entry that the
 * archive's manifest lists with a digest against the bytes read: when the entry's last byte has
 * been read, a digest that does not match raises ZipException, so that no changed entry is taken
 * for the one the archive's maker wrote. Digests of the algorithms "SHA" (also written "SHA1" or
 * "SHA-1") and "MD5" are checked; others are not known here and pass, as do entries that the
 * manifest does not name. The manifest is read where it stands, at the head of the archive as the
 * archive tools write it; entries before it are not checked.
 */
public class JarVerifierStream extends ZipInputStream {
    public static final String MANIFEST_NAME = "META-INF/MANIFEST.MF";
    private static final String NAME_KEY = "Name";
    private static final String DIGEST_SUFFIX = "-Digest";

    /** Entry name to the digests that the manifest gives it. */
    private final Hashtable expected = new Hashtable();
    private ZipEntry current;
    /** The digests being taken of the current entry, with what each must come to. */
    private Vector checks = new Vector();
    /** The manifest's bytes while it is read; null for any other entry. */
    private ByteArrayOutputStream manifest;

    public JarVerifierStream(InputStream in) {
        super(in);
    }

    public ZipEntry getNextEntry() throws IOException {
        current = super.getNextEntry();
        checks = new Vector();
        manifest = null;
        if (current == null)
            return null;
        if (current.getName().equalsIgnoreCase(MANIFEST_NAME))
            manifest = new ByteArrayOutputStream();
        else
            startChecks(current.getName());
        return current;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        int n = super.read(b, off, len);
        if (current == null)
            return n;
        if (n < 0) {
            finishEntry();
            return n;
        }
        if (manifest != null)
            manifest.write(b, off, n);
        for (int i = 0; i < checks.size(); i++)
            ((DigestCheck) checks.elementAt(i)).digest.update(b, off, n);
        return n;
    }

    /** Whether the manifest listed a digest for the entry that this stream can check. */
    public boolean isChecked(String name) {
        return expected.get(name) != null;
    }

    private void startChecks(String name) {
        Vector wanted = (Vector) expected.get(name);
        if (wanted == null)
            return;
        for (int i = 0; i < wanted.size(); i++) {
            DigestCheck check = (DigestCheck) wanted.elementAt(i);
            try {
                checks.addElement(new DigestCheck(MessageDigest.getInstance(check.algorithm),
                        check.algorithm, check.value));
            } catch (NoSuchAlgorithmException e) {
                // Never here: only algorithms that were found are listed.
            }
        }
    }

    private void finishEntry() throws IOException {
        String name = current.getName();
        current = null;
        if (manifest != null) {
            readManifest(manifest.toByteArray());
            manifest = null;
            return;
        }
        for (int i = 0; i < checks.size(); i++) {
            DigestCheck check = (DigestCheck) checks.elementAt(i);
            if (!MessageDigest.isEqual(check.digest.digest(), check.value))
                throw new ZipException(check.algorithm + " digest of " + name
                    + " does not match the manifest");
        }
        checks = new Vector();
    }

    /** Takes the digests of the manifest's named sections. */
    private void readManifest(byte[] bytes) {
        Vector sections = Manifest.sections(bytes);
        for (int s = 0; s < sections.size(); s++) {
            Hashtable section = (Hashtable) sections.elementAt(s);
            String name = (String) section.get(NAME_KEY.toLowerCase());
            if (name == null)
                continue;
            Vector wanted = new Vector();
            for (Enumeration keys = section.keys(); keys.hasMoreElements();) {
                String key = (String) keys.nextElement();
                if (!key.endsWith(DIGEST_SUFFIX.toLowerCase()))
                    continue;
                String algorithm = algorithmOf(
                    key.substring(0, key.length() - DIGEST_SUFFIX.length()));
                byte[] value = Base64.decode((String) section.get(key));
                if (algorithm == null || value == null)
                    continue;
                try {
                    MessageDigest.getInstance(algorithm);
                } catch (NoSuchAlgorithmException e) {
                    continue;
                }
                wanted.addElement(new DigestCheck(null, algorithm, value));
            }
            if (!wanted.isEmpty())
                expected.put(name, wanted);
        }
    }

    /** The library's name of a manifest's digest algorithm; null for one it cannot check. */
    private static String algorithmOf(String key) {
        if (key.equals("sha") || key.equals("sha1") || key.equals("sha-1"))
            return "SHA";
        if (key.equals("md5"))
            return "MD5";
        return null;
    }

    private static final class DigestCheck {
        final MessageDigest digest;
        final String algorithm;
        final byte[] value;

        DigestCheck(MessageDigest digest, String algorithm, byte[] value) {
            this.digest = digest;
            this.algorithm = algorithm;
            this.value = value;
        }
    }

    /**
     * A manifest's text: sections parted by empty lines, each of "Key: value" lines, a line that
     * starts with a space going on with the line before. Keys are kept in lower case, as they are
     * compared without case.
     */
    static final class Manifest {
        static Vector sections(byte[] bytes) {
            Vector sections = new Vector();
            Hashtable section = new Hashtable();
            String key = null;
            String[] lines = linesOf(bytes);
            for (int i = 0; i < lines.length; i++) {
                String line = lines[i];
                if (line.length() == 0) {
                    if (!section.isEmpty())
                        sections.addElement(section);
                    section = new Hashtable();
                    key = null;
                } else if (line.charAt(0) == ' ') {
                    if (key != null)
                        section.put(key, (String) section.get(key) + line.substring(1));
                } else {
                    int colon = line.indexOf(": ");
                    key = colon > 0 ? line.substring(0, colon).toLowerCase() : null;
                    if (key != null)
                        section.put(key, line.substring(colon + 2));
                }
            }
            if (!section.isEmpty())
                sections.addElement(section);
            return sections;
        }

        /** The lines, ended by CR LF, LF or CR. Names are UTF-8. */
        private static String[] linesOf(byte[] bytes) {
            String text;
            try {
                text = new String(bytes, "UTF8");
            } catch (UnsupportedEncodingException e) {
                text = new String(bytes, 0);
            }
            Vector lines = new Vector();
            int start = 0;
            for (int i = 0; i < text.length(); i++) {
                char c = text.charAt(i);
                if (c != '\r' && c != '\n')
                    continue;
                lines.addElement(text.substring(start, i));
                if (c == '\r' && i + 1 < text.length() && text.charAt(i + 1) == '\n')
                    i++;
                start = i + 1;
            }
            if (start < text.length())
                lines.addElement(text.substring(start));
            String[] result = new String[lines.size()];
            lines.copyInto(result);
            return result;
        }
    }

    /** The base 64 encoding of RFC 2045, in which manifests give their digests. */
    static final class Base64 {
        private static final String ALPHABET =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        private static final char PAD = '=';
        private static final int BITS_PER_CHAR = 6;
        private static final int BITS_PER_BYTE = 8;

        /** The bytes; null when the text holds anything but the alphabet and its padding. */
        static byte[] decode(String text) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            int bits = 0;
            int held = 0;
            int end = text.length();
            while (end > 0 && (text.charAt(end - 1) == PAD || text.charAt(end - 1) == ' '))
                end--;
            for (int i = 0; i < end; i++) {
                int value = ALPHABET.indexOf(text.charAt(i));
                if (value < 0)
                    return null;
                bits = (bits << BITS_PER_CHAR) | value;
                held += BITS_PER_CHAR;
                if (held >= BITS_PER_BYTE) {
                    held -= BITS_PER_BYTE;
                    out.write(bits >> held);
                    bits &= (1 << held) - 1;
                }
            }
            return out.toByteArray();
        }
    }
}
