package java.security;

import java.util.Properties;

/**
 * A named set of algorithm implementations: each entry maps "Kind.Algorithm" to the class that
 * implements it, and "Alg.Alias.Kind.Name" to the algorithm that a second name stands for.
 */
public abstract class Provider extends Properties {
    private static final long serialVersionUID = -4298000515446427739L;

    private String name;
    private String info;
    private double version;

    protected Provider(String name, double version, String info) {
        this.name = name;
        this.version = version;
        this.info = info;
    }

    public String getName() {
        return name;
    }

    public double getVersion() {
        return version;
    }

    public String getInfo() {
        return info;
    }

    public String toString() {
        return name + " version " + version;
    }

    /** The class name that implements the algorithm of a kind, through one alias, or null. */
    String implementation(String kind, String algorithm) {
        String found = lookUp(kind + "." + algorithm);
        if (found != null)
            return found;
        String real = lookUp("Alg.Alias." + kind + "." + algorithm);
        return real == null ? null : lookUp(kind + "." + real);
    }

    // Algorithm names compare without regard to case, as the providers' tables are written.
    private String lookUp(String key) {
        String exact = getProperty(key);
        if (exact != null)
            return exact;
        for (java.util.Enumeration e = keys(); e.hasMoreElements();) {
            Object k = e.nextElement();
            if (k instanceof String && ((String) k).equalsIgnoreCase(key))
                return getProperty((String) k);
        }
        return null;
    }
}
