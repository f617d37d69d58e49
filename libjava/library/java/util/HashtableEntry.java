package java.util;

/** One key and value of a Hashtable, chained with the others of its bucket. */
class HashtableEntry {
    int hash;
    Object key;
    Object value;
    HashtableEntry next;

    HashtableEntry(int hash, Object key, Object value, HashtableEntry next) {
        this.hash = hash;
        this.key = key;
        this.value = value;
        this.next = next;
    }

    /** A copy of this entry and of the chain behind it. */
    HashtableEntry copyChain() {
        return new HashtableEntry(hash, key, value, next == null ? null : next.copyChain());
    }
}
