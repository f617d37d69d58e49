package java.util;

import java.io.IOException;
import java.io.InputStream;

/** A bundle of strings read from a properties text. */
public class PropertyResourceBundle extends ResourceBundle {
    private Properties lookup = new Properties();

    public PropertyResourceBundle(InputStream stream) throws IOException {
        lookup.load(stream);
    }

    public Object handleGetObject(String key) {
        if (key == null)
            throw new NullPointerException();
        return lookup.get(key);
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
        for (Enumeration e = lookup.keys(); e.hasMoreElements();) {
            Object k = e.nextElement();
            all.put(k, k);
        }
        return all.keys();
    }
}
