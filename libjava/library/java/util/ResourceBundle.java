package java.util;

import java.io.IOException;
import java.io.InputStream;

/**
 * Objects for one locale, found by key, with a parent bundle for the keys this one lacks.
 * getBundle looks for a class, then a properties file, named for the base name and ever less
 * of the locale: "_language_COUNTRY_VARIANT", "_language_COUNTRY", "_language", then the default
 * locale's names, then the base name alone.
 */
public abstract class ResourceBundle {
    protected ResourceBundle parent;

    private Locale locale;

    /** The locale of a base bundle, which names none. */
    private static final Locale ROOT = new Locale("", "");

    // The library's bundles already found and the names known to have none; every other loader
    // keeps its own (cacheOf).
    private static final Hashtable systemCache = new Hashtable();
    private static final Object NOT_FOUND = new Object();

    private static final String PROPERTIES_SUFFIX = ".properties";

    public ResourceBundle() {
    }

    public final String getString(String key) {
        return (String) getObject(key);
    }

    public final String[] getStringArray(String key) {
        return (String[]) getObject(key);
    }

    public final Object getObject(String key) {
        for (ResourceBundle b = this; b != null; b = b.parent) {
            Object value = b.handleGetObject(key);
            if (value != null)
                return value;
        }
        throw new MissingResourceException("Can't find resource for bundle "
                        + getClass().getName() + ", key " + key,
                getClass().getName(), key);
    }

    public Locale getLocale() {
        return locale;
    }

    protected void setParent(ResourceBundle parent) {
        this.parent = parent;
    }

    protected abstract Object handleGetObject(String key);

    public abstract Enumeration getKeys();

    public static final ResourceBundle getBundle(String baseName) {
        return getBundle(baseName, Locale.getDefault());
    }

    /** Looks with the loader of the class that called: an applet finds its own bundles. */
    public static final ResourceBundle getBundle(String baseName, Locale locale) {
        return getBundle(baseName, locale, callerLoader());
    }

    private static ClassLoader callerLoader() {
        Class[] context = getClassContext();
        for (int i = 0; i < context.length; i++) {
            if (context[i] != ResourceBundle.class) {
                ClassLoader loader = context[i].getClassLoader();
                return loader != null ? loader : ClassLoader.getSystemClassLoader();
            }
        }
        return ClassLoader.getSystemClassLoader();
    }

    public static ResourceBundle getBundle(String baseName, Locale locale, ClassLoader loader) {
        if (baseName == null || locale == null)
            throw new NullPointerException();
        ResourceBundle bundle = findChain(baseName, locale, loader);
        Locale fallback = Locale.getDefault();
        if (bundle == null && !fallback.equals(locale))
            bundle = findChain(baseName, fallback, loader);
        if (bundle == null)
            bundle = find(baseName, loader, null, ROOT);
        if (bundle == null) {
            throw new MissingResourceException("Can't find bundle for base name " + baseName
                            + ", locale " + locale,
                    baseName + "_" + locale, "");
        }
        return bundle;
    }

    // The most specific bundle for the locale, its parents the less specific ones and the base.
    private static ResourceBundle findChain(String baseName, Locale locale, ClassLoader loader) {
        String[] suffixes = suffixes(locale);
        ResourceBundle chain = find(baseName, loader, null, ROOT);
        ResourceBundle best = null;
        for (int i = suffixes.length - 1; i >= 0; i--) {
            ResourceBundle b = find(baseName + suffixes[i], loader, chain, locale);
            if (b != null) {
                chain = b;
                best = b;
            }
        }
        return best;
    }

    private static String[] suffixes(Locale locale) {
        String language = locale.getLanguage();
        String country = locale.getCountry();
        String variant = locale.getVariant();
        Vector out = new Vector();
        if (variant.length() > 0)
            out.addElement("_" + language + "_" + country + "_" + variant);
        if (country.length() > 0)
            out.addElement("_" + language + "_" + country);
        if (language.length() > 0)
            out.addElement("_" + language);
        String[] s = new String[out.size()];
        out.copyInto(s);
        return s;
    }

    private static ResourceBundle find(String name, ClassLoader loader, ResourceBundle parent,
            Locale locale) {
        Hashtable cache = cacheOf(loader);
        Object known;
        synchronized (cache) {
            known = cache.get(name);
        }
        if (known == NOT_FOUND)
            return null;
        if (known != null)
            return (ResourceBundle) known;
        ResourceBundle b = loadClass(name, loader);
        if (b == null)
            b = loadProperties(name, loader);
        synchronized (cache) {
            cache.put(name, b == null ? NOT_FOUND : (Object) b);
        }
        if (b != null) {
            if (b.parent == null && b != parent)
                b.setParent(parent);
            if (b.locale == null)
                b.locale = localeOf(name);
        }
        return b;
    }

    /** A loader's bundles live with the loader, so that they go when it goes. */
    private static Hashtable cacheOf(ClassLoader loader) {
        if (loader == null)
            return systemCache;
        return (Hashtable) getLoaderCache(loader);
    }

    private static Locale localeOf(String name) {
        int end = name.lastIndexOf('.');
        int underscore = name.indexOf('_', end + 1);
        if (underscore < 0)
            return ROOT;
        String rest = name.substring(underscore + 1);
        int a = rest.indexOf('_');
        if (a < 0)
            return new Locale(rest, "");
        int b = rest.indexOf('_', a + 1);
        if (b < 0)
            return new Locale(rest.substring(0, a), rest.substring(a + 1));
        return new Locale(rest.substring(0, a), rest.substring(a + 1, b), rest.substring(b + 1));
    }

    private static ResourceBundle loadClass(String name, ClassLoader loader) {
        try {
            Class c = Class.forName(name, true, loader);
            if (!ResourceBundle.class.isAssignableFrom(c))
                return null;
            return (ResourceBundle) c.newInstance();
        } catch (ClassNotFoundException e) {
            return null;
        } catch (InstantiationException e) {
            return null;
        } catch (IllegalAccessException e) {
            return null;
        } catch (LinkageError e) {
            return null;
        }
    }

    private static ResourceBundle loadProperties(String name, ClassLoader loader) {
        String path = name.replace('.', '/') + PROPERTIES_SUFFIX;
        InputStream in = loader == null ? ClassLoader.getSystemResourceAsStream(path)
                                        : loader.getResourceAsStream(path);
        if (in == null)
            return null;
        try {
            try {
                return new PropertyResourceBundle(in);
            } finally {
                in.close();
            }
        } catch (IOException e) {
            return null;
        }
    }

    /** The classes of the frames from the caller of this native outwards. */
    private static native Class[] getClassContext();

    /** The loader's own cache of bundles, a Hashtable. */
    private static native Object getLoaderCache(ClassLoader loader);
}
