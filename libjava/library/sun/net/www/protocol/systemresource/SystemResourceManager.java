package sun.net.www.protocol.systemresource;

import java.io.ByteArrayInputStream;
import java.io.InputStream;

/**
 * The resources of the class path as "systemresource:" URLs: "systemresource:/ZIP=archive/+name"
 * for an entry of one of its archives, "systemresource:/FILE=/+name" for a file of one of its
 * folders. The natives search the class loader's archive finders.
 */
public final class SystemResourceManager {
    public static final String PROTOCOL = "systemresource";
    private static final String ZIP = "/ZIP=";
    private static final String FILE = "/FILE=";
    private static final String NAME = "/+";

    private SystemResourceManager() {
    }

    /** The URL text of a class path resource, or null when the class path has none. */
    public static String getResourceSpec(String name) {
        if (name == null)
            return null;
        String archive = getEntryFromKey(name);
        if (archive != null)
            return PROTOCOL + ":" + ZIP + archive + NAME + name;
        InputStream in = ClassLoader.getSystemResourceAsStream(name);
        if (in == null)
            return null;
        return PROTOCOL + ":" + FILE + NAME + name;
    }

    /** The contents of the resource that a URL's file part (after the protocol) names, or null. */
    public static InputStream openResource(String file) throws java.io.IOException {
        int split = file.indexOf(NAME);
        if (split < 0)
            return null;
        String name = file.substring(split + NAME.length());
        if (file.startsWith(ZIP)) {
            String archive = file.substring(ZIP.length(), split);
            if (!validateSystemResource(true, archive, name))
                return null;
            byte[] data = getZipResourceByteArray(archive, name);
            return data == null ? null : new ByteArrayInputStream(data);
        }
        if (file.startsWith(FILE) && validateSystemResource(false, null, name))
            return ClassLoader.getSystemResourceAsStream(name);
        return null;
    }

    /** The name of the first archive of the class path that holds the entry, or null. */
    private static native String getEntryFromKey(String key);

    private static native byte[] getZipResourceByteArray(String archive, String name);

    private static native boolean validateSystemResource(boolean inArchive, String archive,
            String name);
}
