package java.text;

/**
 * A string's collation reduced to a key, so that many comparisons of the same strings cost
 * one conversion each. Keys compare as their collator compares the strings; keys of different
 * collators do not compare meaningfully.
 */
public final class CollationKey {
    private final String source;
    // The weights, level after level, each level ended by a 0.
    private final String key;

    CollationKey(String source, String key) {
        this.source = source;
        this.key = key;
    }

    public int compareTo(CollationKey target) {
        int result = key.compareTo(target.key);
        return result < 0 ? Collator.LESS : result > 0 ? Collator.GREATER : Collator.EQUAL;
    }

    public boolean equals(Object target) {
        return target instanceof CollationKey && key.equals(((CollationKey) target).key);
    }

    public int hashCode() {
        return key.hashCode();
    }

    public String getSourceString() {
        return source;
    }

    /** The key's weights, two bytes each, high byte first. */
    public byte[] toByteArray() {
        byte[] bytes = new byte[key.length() * 2];
        for (int i = 0; i < key.length(); i++) {
            char c = key.charAt(i);
            bytes[2 * i] = (byte) (c >>> 8);
            bytes[2 * i + 1] = (byte) c;
        }
        return bytes;
    }
}
