package java.io;

/**
 * The handles that an object stream gives the objects it writes, in order from 0, found by
 * identity: two equal but distinct objects are two objects to the stream.
 */
final class ObjectHandles {
    private static final int FIRST_CAPACITY = 64;

    private Object[] objects = new Object[FIRST_CAPACITY];
    /** Open addressing by identity hash: each slot holds a handle + 1, 0 for empty. */
    private int[] slots = new int[2 * FIRST_CAPACITY];
    private int count;

    int size() {
        return count;
    }

    int assign(Object obj) {
        if (count == objects.length)
            grow();
        objects[count] = obj;
        insert(obj, count);
        return count++;
    }

    int lookup(Object obj) {
        int mask = slots.length - 1;
        for (int i = System.identityHashCode(obj) & mask;; i = (i + 1) & mask) {
            int entry = slots[i];
            if (entry == 0)
                return -1;
            if (objects[entry - 1] == obj)
                return entry - 1;
        }
    }

    void clear() {
        for (int i = 0; i < count; i++)
            objects[i] = null;
        for (int i = 0; i < slots.length; i++)
            slots[i] = 0;
        count = 0;
    }

    private void insert(Object obj, int handle) {
        int mask = slots.length - 1;
        int i = System.identityHashCode(obj) & mask;
        while (slots[i] != 0)
            i = (i + 1) & mask;
        slots[i] = handle + 1;
    }

    private void grow() {
        Object[] more = new Object[2 * objects.length];
        System.arraycopy(objects, 0, more, 0, count);
        objects = more;
        slots = new int[2 * more.length];
        for (int i = 0; i < count; i++)
            insert(objects[i], i);
    }
}
