package java.util;

/** A growable array of objects; every method holds the vector's monitor. */
public class Vector implements Cloneable, java.io.Serializable {
    private static final long serialVersionUID = -2767605614048989439L;

    protected Object[] elementData;
    protected int elementCount;
    protected int capacityIncrement;

    private static final int DEFAULT_CAPACITY = 10;

    public Vector(int initialCapacity, int capacityIncrement) {
        if (initialCapacity < 0)
            throw new IllegalArgumentException("Illegal Capacity: " + initialCapacity);
        elementData = new Object[initialCapacity];
        this.capacityIncrement = capacityIncrement;
    }

    public Vector(int initialCapacity) {
        this(initialCapacity, 0);
    }

    public Vector() {
        this(DEFAULT_CAPACITY);
    }

    public final synchronized void copyInto(Object[] anArray) {
        System.arraycopy(elementData, 0, anArray, 0, elementCount);
    }

    public final synchronized void trimToSize() {
        if (elementCount < elementData.length) {
            Object[] exact = new Object[elementCount];
            System.arraycopy(elementData, 0, exact, 0, elementCount);
            elementData = exact;
        }
    }

    public final synchronized void ensureCapacity(int minCapacity) {
        if (minCapacity > elementData.length)
            grow(minCapacity);
    }

    /** By the increment, or doubling when there is none. */
    private void grow(int minCapacity) {
        int size = elementData.length
                + (capacityIncrement > 0 ? capacityIncrement : elementData.length);
        if (size < minCapacity)
            size = minCapacity;
        Object[] bigger = new Object[size];
        System.arraycopy(elementData, 0, bigger, 0, elementCount);
        elementData = bigger;
    }

    public final synchronized void setSize(int newSize) {
        if (newSize < 0)
            throw new ArrayIndexOutOfBoundsException(newSize);
        if (newSize > elementData.length)
            grow(newSize);
        for (int i = newSize; i < elementCount; i++)
            elementData[i] = null;
        elementCount = newSize;
    }

    public final int capacity() {
        return elementData.length;
    }

    public final int size() {
        return elementCount;
    }

    public final boolean isEmpty() {
        return elementCount == 0;
    }

    public final synchronized Enumeration elements() {
        return new Enumeration() {
            private int next;

            public boolean hasMoreElements() {
                return next < elementCount;
            }

            public Object nextElement() {
                synchronized (Vector.this) {
                    if (next < elementCount)
                        return elementData[next++];
                }
                throw new NoSuchElementException("Vector Enumeration");
            }
        };
    }

    public final boolean contains(Object elem) {
        return indexOf(elem, 0) >= 0;
    }

    public final int indexOf(Object elem) {
        return indexOf(elem, 0);
    }

    public final synchronized int indexOf(Object elem, int index) {
        for (int i = index; i < elementCount; i++) {
            if (elem == null ? elementData[i] == null : elem.equals(elementData[i]))
                return i;
        }
        return -1;
    }

    public final int lastIndexOf(Object elem) {
        return lastIndexOf(elem, elementCount - 1);
    }

    public final synchronized int lastIndexOf(Object elem, int index) {
        if (index >= elementCount)
            throw new ArrayIndexOutOfBoundsException(index + " >= " + elementCount);
        for (int i = index; i >= 0; i--) {
            if (elem == null ? elementData[i] == null : elem.equals(elementData[i]))
                return i;
        }
        return -1;
    }

    public final synchronized Object elementAt(int index) {
        if (index >= elementCount)
            throw new ArrayIndexOutOfBoundsException(index + " >= " + elementCount);
        return elementData[index];
    }

    public final synchronized Object firstElement() {
        if (elementCount == 0)
            throw new NoSuchElementException();
        return elementData[0];
    }

    public final synchronized Object lastElement() {
        if (elementCount == 0)
            throw new NoSuchElementException();
        return elementData[elementCount - 1];
    }

    public final synchronized void setElementAt(Object obj, int index) {
        if (index >= elementCount)
            throw new ArrayIndexOutOfBoundsException(index + " >= " + elementCount);
        elementData[index] = obj;
    }

    public final synchronized void removeElementAt(int index) {
        if (index >= elementCount)
            throw new ArrayIndexOutOfBoundsException(index + " >= " + elementCount);
        if (index < 0)
            throw new ArrayIndexOutOfBoundsException(index);
        elementCount--;
        System.arraycopy(elementData, index + 1, elementData, index, elementCount - index);
        elementData[elementCount] = null;
    }

    public final synchronized void insertElementAt(Object obj, int index) {
        if (index > elementCount)
            throw new ArrayIndexOutOfBoundsException(index + " > " + elementCount);
        if (elementCount == elementData.length)
            grow(elementCount + 1);
        System.arraycopy(elementData, index, elementData, index + 1, elementCount - index);
        elementData[index] = obj;
        elementCount++;
    }

    public final synchronized void addElement(Object obj) {
        if (elementCount == elementData.length)
            grow(elementCount + 1);
        elementData[elementCount++] = obj;
    }

    public final synchronized boolean removeElement(Object obj) {
        int i = indexOf(obj, 0);
        if (i < 0)
            return false;
        removeElementAt(i);
        return true;
    }

    public final synchronized void removeAllElements() {
        for (int i = 0; i < elementCount; i++)
            elementData[i] = null;
        elementCount = 0;
    }

    public synchronized Object clone() {
        try {
            Vector v = (Vector) super.clone();
            v.elementData = new Object[elementData.length];
            System.arraycopy(elementData, 0, v.elementData, 0, elementCount);
            return v;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public final synchronized String toString() {
        StringBuffer sb = new StringBuffer("[");
        for (int i = 0; i < elementCount; i++) {
            if (i > 0)
                sb.append(", ");
            sb.append(String.valueOf(elementData[i]));
        }
        return sb.append(']').toString();
    }

    /** The serialized form is the fields, the whole capacity of elementData with them. */
    private synchronized void writeObject(java.io.ObjectOutputStream out)
            throws java.io.IOException {
        out.defaultWriteObject();
    }

    // A stream's count must fit its array, or every later call would fail on it.
    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (elementData == null || elementCount < 0 || elementCount > elementData.length)
            throw new java.io.StreamCorruptedException("Inappropriate array length");
    }
}
