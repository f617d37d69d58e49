package java.security;

import java.util.Properties;
import java.util.Vector;

/** The installed providers, in order of preference, and the security properties. */
public final class Security {
    private static final Vector providers = new Vector();
    private static final Properties properties = new Properties();

    static {
        providers.addElement(new sun.security.provider.Sun());
        properties.put("security.provider.1", "sun.security.provider.Sun");
    }

    private Security() {
    }

    /** Answers the provider's position, from 1, or -1 when one of its name is installed. */
    public static synchronized int insertProviderAt(Provider provider, int position) {
        check("insertProvider." + provider.getName());
        if (getProvider(provider.getName()) != null)
            return -1;
        int at = position < 1 || position > providers.size() ? providers.size() : position - 1;
        providers.insertElementAt(provider, at);
        return at + 1;
    }

    public static int addProvider(Provider provider) {
        return insertProviderAt(provider, 0);
    }

    public static synchronized void removeProvider(String name) {
        check("removeProvider." + name);
        Provider p = getProvider(name);
        if (p != null)
            providers.removeElement(p);
    }

    public static synchronized Provider[] getProviders() {
        Provider[] all = new Provider[providers.size()];
        providers.copyInto(all);
        return all;
    }

    public static synchronized Provider getProvider(String name) {
        for (int i = 0; i < providers.size(); i++) {
            Provider p = (Provider) providers.elementAt(i);
            if (p.getName().equals(name))
                return p;
        }
        return null;
    }

    public static String getProperty(String key) {
        check("getProperty." + key);
        return properties.getProperty(key);
    }

    public static void setProperty(String key, String datum) {
        check("setProperty." + key);
        properties.put(key, datum);
    }

    /** @deprecated the providers answer for their own algorithms. */
    public static String getAlgorithmProperty(String algName, String propName) {
        Provider[] all = getProviders();
        for (int i = 0; i < all.length; i++) {
            String value = all[i].getProperty("Alg." + propName + "." + algName);
            if (value != null)
                return value;
        }
        return null;
    }

    /**
     * A new instance of the class that implements an algorithm, from the named provider or else
     * the first that has it.
     */
    static Object newImplementation(String kind, String algorithm, String providerName)
            throws NoSuchAlgorithmException, NoSuchProviderException {
        Provider[] all;
        if (providerName != null) {
            Provider p = getProvider(providerName);
            if (p == null)
                throw new NoSuchProviderException(providerName);
            all = new Provider[] {p};
        } else {
            all = getProviders();
        }
        for (int i = 0; i < all.length; i++) {
            String className = all[i].implementation(kind, algorithm);
            if (className == null)
                continue;
            try {
                return Class.forName(className).newInstance();
            } catch (Exception e) {
                throw new NoSuchAlgorithmException(algorithm);
            }
        }
        throw new NoSuchAlgorithmException(algorithm + " " + kind + " not available");
    }

    private static void check(String target) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkSecurityAccess(target);
    }
}
