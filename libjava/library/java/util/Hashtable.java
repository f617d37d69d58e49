package java.util;

/** A hash table from keys to values, neither null; every method holds the table's monitor. */
public class Hashtable extends Dictionary implements Cloneable, java.io.Serializable {
    private static final long serialVersionUID = 1421746759512286392L;

    private transient HashtableEntry[] table;
    private transient int count;
    private int threshold;
    private float loadFactor;

    private static final int DEFAULT_CAPACITY = 11;
    private static final float DEFAULT_LOAD = 0.75f;
    private static final int HASH_MASK = 0x7FFFFFFF;

    public Hashtable(int initialCapacity, float loadFactor) {
        if (initialCapacity < 0 || loadFactor <= 0 || loadFactor != loadFactor)
            throw new IllegalArgumentException();
        if (initialCapacity == 0)
            initialCapacity = 1;
        this.loadFactor = loadFactor;
        table = new HashtableEntry[initialCapacity];
        threshold = (int) (initialCapacity * loadFactor);
    }

    public Hashtable(int initialCapacity) {
        this(initialCapacity, DEFAULT_LOAD);
    }

    public Hashtable() {
        this(DEFAULT_CAPACITY, DEFAULT_LOAD);
    }

    public int size() {
        return count;
    }

    public boolean isEmpty() {
        return count == 0;
    }

    public synchronized Enumeration keys() {
        return new Walk(table, true);
    }

    public synchronized Enumeration elements() {
        return new Walk(table, false);
    }

    public synchronized boolean contains(Object value) {
        if (value == null)
            throw new NullPointerException();
        for (int i = table.length - 1; i >= 0; i--) {
            for (HashtableEntry e = table[i]; e != null; e = e.next) {
                if (e.value.equals(value))
                    return true;
            }
        }
        return false;
    }

    public synchronized boolean containsKey(Object key) {
        return find(key) != null;
    }

    public synchronized Object get(Object key) {
        HashtableEntry e = find(key);
        return e == null ? null : e.value;
    }

    private HashtableEntry find(Object key) {
        int hash = key.hashCode();
        int index = (hash & HASH_MASK) % table.length;
        for (HashtableEntry e = table[index]; e != null; e = e.next) {
            if (e.hash == hash && e.key.equals(key))
                return e;
        }
        return null;
    }

    /** Doubles the table, plus one, and spreads the entries again. */
    protected void rehash() {
        HashtableEntry[] old = table;
        int size = old.length * 2 + 1;
        HashtableEntry[] bigger = new HashtableEntry[size];
        for (int i = old.length - 1; i >= 0; i--) {
            HashtableEntry e = old[i];
            while (e != null) {
                HashtableEntry next = e.next;
                int index = (e.hash & HASH_MASK) % size;
                e.next = bigger[index];
                bigger[index] = e;
                e = next;
            }
        }
        threshold = (int) (size * loadFactor);
        table = bigger;
    }

    /** Maps key to value; answers the value it had, or null. */
    public synchronized Object put(Object key, Object value) {
        if (value == null)
            throw new NullPointerException();
        HashtableEntry e = find(key);
        if (e != null) {
            Object old = e.value;
            e.value = value;
            return old;
        }
        if (count >= threshold)
            rehash();
        int hash = key.hashCode();
        int index = (hash & HASH_MASK) % table.length;
        table[index] = new HashtableEntry(hash, key, value, table[index]);
        count++;
        return null;
    }

    public synchronized Object remove(Object key) {
        int hash = key.hashCode();
        int index = (hash & HASH_MASK) % table.length;
        HashtableEntry prev = null;
        for (HashtableEntry e = table[index]; e != null; prev = e, e = e.next) {
            if (e.hash == hash && e.key.equals(key)) {
                if (prev != null)
                    prev.next = e.next;
                else
                    table[index] = e.next;
                count--;
                return e.value;
            }
        }
        return null;
    }

    public synchronized void clear() {
        for (int i = table.length - 1; i >= 0; i--)
            table[i] = null;
        count = 0;
    }

    public synchronized Object clone() {
        try {
            Hashtable t = (Hashtable) super.clone();
            t.table = new HashtableEntry[table.length];
            for (int i = table.length - 1; i >= 0; i--)
                t.table[i] = table[i] == null ? null : table[i].copyChain();
            return t;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    /** "{key=value, key=value}" */
    public synchronized String toString() {
        StringBuffer sb = new StringBuffer("{");
        Enumeration k = keys();
        Enumeration v = elements();
        for (int i = 0; i < count; i++) {
            if (i > 0)
                sb.append(", ");
            sb.append(k.nextElement()).append('=').append(v.nextElement());
        }
        return sb.append('}').toString();
    }

    /** Walks a table from its last bucket to its first, giving keys or values. */
    private static final class Walk implements Enumeration {
        private final HashtableEntry[] table;
        private final boolean keys;
        private int index;
        private HashtableEntry entry;

        Walk(HashtableEntry[] table, boolean keys) {
            this.table = table;
            this.keys = keys;
            this.index = table.length;
        }

        public boolean hasMoreElements() {
            while (entry == null && index > 0)
                entry = table[--index];
            return entry != null;
        }

        public Object nextElement() {
            if (!hasMoreElements())
                throw new NoSuchElementException("Hashtable Enumerator");
            HashtableEntry e = entry;
            entry = e.next;
            return keys ? e.key : e.value;
        }
    }

    /**
     * The serialized form: loadFactor and threshold, then the table's length, the count, and
     * each key and value, the last bucket's last entry first.
     */
    private void writeObject(java.io.ObjectOutputStream out) throws java.io.IOException {
        HashtableEntry stack = null;
        synchronized (this) {
            int length = serialLength();
            int kept = threshold;
            if (length != table.length)
                threshold = (int) (length * loadFactor);
            try {
                out.defaultWriteObject();
            } finally {
                threshold = kept;
            }
            out.writeInt(length);
            out.writeInt(count);
            for (int i = 0; i < table.length; i++) {
                for (HashtableEntry e = table[i]; e != null; e = e.next)
                    stack = new HashtableEntry(0, e.key, e.value, stack);
            }
        }
        for (; stack != null; stack = stack.next) {
            out.writeObject(stack.key);
            out.writeObject(stack.value);
        }
    }

    /** The table's length as the serialized form gives it; a subclass may give another. */
    int serialLength() {
        return table.length;
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (loadFactor <= 0 || loadFactor != loadFactor)
            throw new java.io.StreamCorruptedException("Illegal load factor: " + loadFactor);
        int length = in.readInt();
        int elements = in.readInt();
        if (elements < 0)
            throw new java.io.StreamCorruptedException("Illegal # of Elements: " + elements);
        // The stream's length is only a hint: a hostile one must not take all the memory.
        length = Math.max(1, Math.min(length, 2 * elements + DEFAULT_CAPACITY));
        table = new HashtableEntry[length];
        threshold = (int) (length * loadFactor);
        count = 0;
        for (int i = 0; i < elements; i++) {
            Object key = in.readObject();
            Object value = in.readObject();
            if (key == null || value == null)
                throw new java.io.StreamCorruptedException("null key or value");
            put(key, value);
        }
    }
}
