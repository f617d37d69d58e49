package java.lang;

/** A growable, changeable sequence of characters; every method holds the buffer's monitor. */
public final class StringBuffer implements java.io.Serializable {
    private static final long serialVersionUID = 3388685877147921107L;

    private char[] value;
    private int count;
    /** Never set here; it stays for the serialized form, where it is always false. */
    private boolean shared;

    private static final int DEFAULT_CAPACITY = 16;

    public StringBuffer() {
        this(DEFAULT_CAPACITY);
    }

    public StringBuffer(int length) {
        if (length < 0)
            throw new NegativeArraySizeException();
        value = new char[length];
    }

    public StringBuffer(String str) {
        this(str.length() + DEFAULT_CAPACITY);
        append(str);
    }

    public int length() {
        return count;
    }

    public synchronized int capacity() {
        return value.length;
    }

    public synchronized void ensureCapacity(int minimumCapacity) {
        if (minimumCapacity > value.length)
            grow(minimumCapacity);
    }

    /** At least twice the old size plus two, as the language's own buffers grow. */
    private void grow(int minimumCapacity) {
        int size = value.length * 2 + 2;
        if (size < 0 || size < minimumCapacity)
            size = minimumCapacity;
        char[] bigger = new char[size];
        System.arraycopy(value, 0, bigger, 0, count);
        value = bigger;
    }

    public synchronized void setLength(int newLength) {
        if (newLength < 0)
            throw new StringIndexOutOfBoundsException(newLength);
        ensureCapacity(newLength);
        for (int i = count; i < newLength; i++)
            value[i] = '\0';
        count = newLength;
    }

    public synchronized char charAt(int index) {
        if (index < 0 || index >= count)
            throw new StringIndexOutOfBoundsException(index);
        return value[index];
    }

    public synchronized void getChars(int srcBegin, int srcEnd, char[] dst, int dstBegin) {
        if (srcBegin < 0 || srcBegin > srcEnd || srcEnd > count)
            throw new StringIndexOutOfBoundsException();
        System.arraycopy(value, srcBegin, dst, dstBegin, srcEnd - srcBegin);
    }

    public synchronized void setCharAt(int index, char ch) {
        if (index < 0 || index >= count)
            throw new StringIndexOutOfBoundsException(index);
        value[index] = ch;
    }

    public synchronized StringBuffer append(Object obj) {
        return append(String.valueOf(obj));
    }

    public synchronized StringBuffer append(String str) {
        if (str == null)
            str = "null";
        int len = str.length();
        int end = count + len;
        if (end < 0)
            throw new OutOfMemoryError();
        if (end > value.length)
            grow(end);
        str.getChars(0, len, value, count);
        count = end;
        return this;
    }

    public synchronized StringBuffer append(char[] str) {
        return append(str, 0, str.length);
    }

    public synchronized StringBuffer append(char[] str, int offset, int len) {
        if (offset < 0 || len < 0 || offset > str.length - len)
            throw new StringIndexOutOfBoundsException();
        int end = count + len;
        if (end < 0)
            throw new OutOfMemoryError();
        if (end > value.length)
            grow(end);
        System.arraycopy(str, offset, value, count, len);
        count = end;
        return this;
    }

    public StringBuffer append(boolean b) {
        return append(String.valueOf(b));
    }

    public synchronized StringBuffer append(char c) {
        if (count == value.length)
            grow(count + 1);
        value[count++] = c;
        return this;
    }

    public StringBuffer append(int i) {
        return append(String.valueOf(i));
    }

    public StringBuffer append(long l) {
        return append(String.valueOf(l));
    }

    public StringBuffer append(float f) {
        return append(String.valueOf(f));
    }

    public StringBuffer append(double d) {
        return append(String.valueOf(d));
    }

    public synchronized StringBuffer insert(int offset, Object obj) {
        return insert(offset, String.valueOf(obj));
    }

    public synchronized StringBuffer insert(int offset, String str) {
        if (offset < 0 || offset > count)
            throw new StringIndexOutOfBoundsException();
        if (str == null)
            str = "null";
        char[] chars = str.toCharArray();
        return insert(offset, chars);
    }

    public synchronized StringBuffer insert(int offset, char[] str) {
        if (offset < 0 || offset > count)
            throw new StringIndexOutOfBoundsException();
        int len = str.length;
        int end = count + len;
        if (end < 0)
            throw new OutOfMemoryError();
        if (end > value.length)
            grow(end);
        System.arraycopy(value, offset, value, offset + len, count - offset);
        System.arraycopy(str, 0, value, offset, len);
        count = end;
        return this;
    }

    public StringBuffer insert(int offset, boolean b) {
        return insert(offset, String.valueOf(b));
    }

    public synchronized StringBuffer insert(int offset, char c) {
        char[] one = {c};
        return insert(offset, one);
    }

    public StringBuffer insert(int offset, int i) {
        return insert(offset, String.valueOf(i));
    }

    public StringBuffer insert(int offset, long l) {
        return insert(offset, String.valueOf(l));
    }

    public StringBuffer insert(int offset, float f) {
        return insert(offset, String.valueOf(f));
    }

    public StringBuffer insert(int offset, double d) {
        return insert(offset, String.valueOf(d));
    }

    public synchronized StringBuffer reverse() {
        for (int i = 0, j = count - 1; i < j; i++, j--) {
            char c = value[i];
            value[i] = value[j];
            value[j] = c;
        }
        return this;
    }

    public synchronized String toString() {
        return new String(value, 0, count);
    }

    private synchronized void writeObject(java.io.ObjectOutputStream out)
            throws java.io.IOException {
        out.defaultWriteObject();
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (value == null)
            throw new java.io.InvalidObjectException("no characters");
        if (count < 0 || count > value.length)
            throw new java.io.StreamCorruptedException("count beyond the characters");
        shared = false;
    }
}
