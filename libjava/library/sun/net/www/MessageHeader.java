package sun.net.www;

/**
 * The header fields of a message as pairs of name and value, in order. A name may repeat; a
 * null name stands for a line without one, such as a status line.
 */
public class MessageHeader {
    private static final int FIRST_SIZE = 8;

    private String[] keys = new String[FIRST_SIZE];
    private String[] values = new String[FIRST_SIZE];
    private int count;

    public MessageHeader() {
    }

    /** The value of the last field of that name, compared in any case; null when none. */
    public synchronized String findValue(String key) {
        for (int i = count - 1; i >= 0; i--) {
            if (key == null ? keys[i] == null : key.equalsIgnoreCase(keys[i])) {
                return values[i];
            }
        }
        return null;
    }

    /** The name of field n, or null past the end. */
    public synchronized String getKey(int n) {
        return n >= 0 && n < count ? keys[n] : null;
    }

    public synchronized String getValue(int n) {
        return n >= 0 && n < count ? values[n] : null;
    }

    public synchronized int count() {
        return count;
    }

    /** Adds a field after the others. */
    public synchronized void add(String key, String value) {
        if (count == keys.length) {
            String[] moreKeys = new String[count * 2];
            String[] moreValues = new String[count * 2];
            System.arraycopy(keys, 0, moreKeys, 0, count);
            System.arraycopy(values, 0, moreValues, 0, count);
            keys = moreKeys;
            values = moreValues;
        }
        keys[count] = key;
        values[count] = value;
        count++;
    }

    /** Replaces the value of the first field of that name, or adds one. */
    public synchronized void set(String key, String value) {
        for (int i = 0; i < count; i++) {
            if (key == null ? keys[i] == null : key.equalsIgnoreCase(keys[i])) {
                values[i] = value;
                return;
            }
        }
        add(key, value);
    }
}
