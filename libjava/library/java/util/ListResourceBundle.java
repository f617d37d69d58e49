package java.util;

/** A bundle whose contents are a table of {key, value} pairs that a subclass gives. */
public abstract class ListResourceBundle extends ResourceBundle {
    private Hashtable lookup;

    public ListResourceBundle() {
    }

    public final Object handleGetObject(String key) {
        if (key == null)
            throw new NullPointerException();
        return table().get(key);
    }

    /** This bundle's keys and its parents'. */
    public Enumeration getKeys() {
        Hashtable all = new Hashtable();
        for (ResourceBundle b = parent; b != null; b = b.parent) {
            for (Enumeration e = b.getKeys(); e.hasMoreElements();) {
                Object k = e.nextElement();
                all.put(k, k);
            }
        }
        for (Enumeration e = table().keys(); e.hasMoreElements();) {
            Object k = e.nextElement();
            all.put(k, k);
        }
        return all.keys();
    }

    protected abstract Object[][] getContents();

    private synchronized Hashtable table() {
        if (lookup == null) {
            Object[][] contents = getContents();
            Hashtable t = new Hashtable(contents.length);
            for (int i = 0; i < contents.length; i++) {
                Object key = contents[i][0];
                Object value = contents[i][1];
                if (key == null || value == null)
                    throw new NullPointerException();
                t.put(key, value);
            }
            lookup = t;
        }
        return lookup;
    }
}
