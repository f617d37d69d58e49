package com.corvel.applet;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLConnection;
import java.util.Hashtable;
import java.util.Vector;
import java.util.zip.ZipEntry;
import java.util.zip.ZipInputStream;

import com.corvel.net.BLURLConn;
import sun.net.www.protocol.appletresource.AppletResourceConnection;

/**
 * Loads an applet's classes and resources from its code base, and from the archives that its
 * tag names. One loader serves every applet of a code base; their threads run in its thread
 * group. The entries of every loader's archives are kept in one table, each under its URL, which
 * can only lie under the code base of the archive that held it.
 */
public class AppletClassLoader extends ClassLoader {
    private static final int READ_STEP = 4096;
    private static final int ARCHIVES_CAPACITY = 7;
    private static final String META_INF = "META-INF/";
    private static final String CLASS_SUFFIX = ".class";
    private static final String ENTRY_PROTOCOL = "appletresource";
    private static final String ENTRY_MARK = "/+/";
    private static final String FILE_PROTOCOL = "file";
    private static final String LOCAL_HOST = "localhost";

    /** The code base. */
    URL baseURL;
    /** The group of the threads of this code base's applets. */
    ThreadGroup TG;
    /** The archives already read, made with the first. */
    Vector jarL;

    /** The archives' entries of all loaders, URL to bytes, made with the first archive. */
    static Hashtable resT;

    public AppletClassLoader(URL codeBase, ThreadGroup parent) {
        baseURL = codeBase;
        TG = new ThreadGroup(parent, codeBase.toExternalForm() + "-threadGroup_");
    }

    public URL getCodeBase() {
        return baseURL;
    }

    public ThreadGroup getThreadGroup() {
        return TG;
    }

    public Class loadClass(String name) throws ClassNotFoundException {
        return loadClass(name, true);
    }

    protected synchronized Class loadClass(String name, boolean resolve)
            throws ClassNotFoundException {
        Class c = findLoadedClass(name);
        if (c == null) {
            SecurityManager security = System.getSecurityManager();
            int dot = name.lastIndexOf('.');
            if (security != null && dot >= 0)
                security.checkPackageAccess(name.substring(0, dot));
            try {
                c = findSystemClass(name);
            } catch (ClassNotFoundException e) {
                c = findClass(name);
                if (c == null)
                    throw new ClassNotFoundException(name);
            }
        }
        if (resolve)
            resolveClass(c);
        return c;
    }

    /** The class of the code base or its archives; null, the fault printed, when it has none. */
    protected Class findClass(String name) {
        Class c = findLoadedClass(name);
        if (c != null)
            return c;
        SecurityManager security = System.getSecurityManager();
        int dot = name.lastIndexOf('.');
        if (security != null && dot >= 0)
            security.checkPackageDefinition(name.substring(0, dot));
        try {
            byte[] bytes = retrCD(name.replace('.', '/') + CLASS_SUFFIX);
            return defineClass(name, bytes, 0, bytes.length);
        } catch (LinkageError e) {
            throw e;
        } catch (ThreadDeath e) {
            throw e;
        } catch (Exception e) {
            System.out.println(e);
            return null;
        } catch (Error e) {
            System.out.println(e);
            return null;
        }
    }

    /** The bytes of a resource of the code base: an archive's entry, or what the server sends. */
    private byte[] retrCD(String resource) throws IOException {
        URL url = mkURL(baseURL, resource);
        Hashtable entries = resT;
        Object kept = entries == null ? null : entries.get(url);
        if (kept != null)
            return (byte[]) kept;
        URLConnection connection = BLURLConn.open(url, true, true);
        connection.setAllowUserInteraction(false);
        InputStream in = connection.getInputStream();
        try {
            int length = connection.getContentLength();
            if (length < 0)
                throw new IOException("could not load the class : " + url);
            return readAll(in, length, url);
        } finally {
            in.close();
        }
    }

    private static byte[] readAll(InputStream in, int length, URL url) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream(Math.min(length, READ_STEP));
        byte[] step = new byte[READ_STEP];
        for (int n = in.read(step); n >= 0; n = in.read(step)) {
            if (Thread.interrupted())
                throw new IOException("interrupted on loading class : " + url);
            bytes.write(step, 0, n);
        }
        return bytes.toByteArray();
    }

    /** The URL of spec relative to base, which must stay on base's protocol, host and port. */
    public static URL mkURL(URL base, String spec) throws MalformedURLException {
        URL url = new URL(base, spec);
        if (!sameOrigin(base, url))
            throw new SecurityException("illegal relative URL");
        return url;
    }

    private static boolean sameOrigin(URL base, URL url) {
        String baseHost = base.getHost() == null ? "" : base.getHost();
        String host = url.getHost() == null ? "" : url.getHost();
        return base.getProtocol().equals(url.getProtocol()) && baseHost.equalsIgnoreCase(host)
                && base.getPort() == url.getPort();
    }

    /** Whether the URL lies under the code base: another site's classes stay out of the table. */
    private static boolean isUnder(URL codeBase, URL url) {
        return sameOrigin(codeBase, url)
                && url.toExternalForm().startsWith(codeBase.toExternalForm());
    }

    /** Reads an archive of the code base into the table of entries, once. */
    public void appendJarFile(URL codeBase, String name) throws IOException {
        URL archive = mkURL(codeBase, name);
        synchronized (AppletClassLoader.class) {
            if (jarL == null)
                jarL = new Vector(ARCHIVES_CAPACITY);
            if (jarL.contains(archive))
                return;
            if (resT == null) {
                resT = new Hashtable();
                AppletResourceConnection.setEntries(resT);
            }
        }
        InputStream in = null;
        try {
            in = BLURLConn.open(archive, true, true).getInputStream();
        } catch (IOException e) {
            in = null;
        }
        if (in != null) {
            try {
                readArchive(codeBase, new ZipInputStream(in));
            } catch (IOException e) {
                e.printStackTrace();
            } finally {
                in.close();
            }
        }
        jarL.addElement(archive);
    }

    private static void readArchive(URL codeBase, ZipInputStream archive) throws IOException {
        byte[] step = new byte[READ_STEP];
        for (ZipEntry entry = archive.getNextEntry(); entry != null;
                entry = archive.getNextEntry()) {
            if (entry.isDirectory())
                continue;
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            for (int n = archive.read(step); n >= 0; n = archive.read(step))
                bytes.write(step, 0, n);
            URL url;
            try {
                url = new URL(codeBase, entry.getName());
            } catch (MalformedURLException e) {
                continue;
            }
            if (isUnder(codeBase, url))
                resT.put(url, bytes.toByteArray());
        }
    }

    /**
     * A resource of the code base: an archive's entry as an "appletresource" URL, or the URL on
     * the server when it has content; null otherwise.
     */
    public URL getResource(String name) {
        try {
            URL url = new URL(baseURL, name);
            Hashtable entries = resT;
            if (entries != null && entries.get(url) != null) {
                return new URL(ENTRY_PROTOCOL, baseURL.getHost(), baseURL.getPort(),
                        "/" + baseURL.toExternalForm() + ENTRY_MARK + name);
            }
            URLConnection connection = BLURLConn.open(url, true, false);
            return connection.getContentLength() > 0 ? url : null;
        } catch (Exception e) {
            return null;
        }
    }

    public InputStream getResourceAsStream(String name) {
        InputStream in = getSystemResourceAsStream(name);
        if (in != null)
            return in;
        try {
            URL url = new URL(baseURL, name);
            in = getLocalResourceStream(url);
            if (in != null)
                return in;
            return BLURLConn.open(url, true, false).getInputStream();
        } catch (Exception e) {
            return null;
        }
    }

    /** An archive's entry as a stream; null when no archive held it. Classes are refused. */
    public static InputStream getLocalResourceStream(URL url) {
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkConnect(url.getHost(), url.getPort());
        Hashtable entries = resT;
        byte[] bytes = entries == null ? null : (byte[]) entries.get(url);
        if (bytes == null)
            return null;
        String type = guessType(url.getFile(), bytes);
        if (type.equals("application/java-vm") || type.equals("application/x-java-vm"))
            throw new SecurityException("could not access class : " + url);
        return new ByteArrayInputStream(bytes);
    }

    /** The type of an archive's entry, from its name under META-INF or its first bytes. */
    public static String guessType(String file, byte[] bytes) {
        String name = file.startsWith("/") ? file.substring(1) : file;
        String upper = name.toUpperCase();
        if (upper.startsWith(META_INF)) {
            if (upper.equals(META_INF + "MANIFEST.MF"))
                return "manifest/manifest";
            if (upper.endsWith("DSA") || upper.endsWith("PK7") || upper.endsWith("PGP"))
                return "manifest/signature-bin";
            if (upper.endsWith("SF"))
                return "manifest/signature-asc";
        }
        String type = null;
        try {
            type = StreamTypes.of(bytes);
        } catch (IOException e) {
            type = null;
        }
        return type == null ? "input-stream/input-stream" : type;
    }

    /** Whether the applet may read the file: only under a "file:" code base's own folder. */
    boolean grantsReading(String canonicalFile) {
        if (!FILE_PROTOCOL.equals(baseURL.getProtocol()))
            return false;
        try {
            String folder = new File(baseURL.getFile()).getCanonicalPath();
            if (!baseURL.getFile().endsWith("/"))
                folder = new File(folder).getParent();
            if (folder == null)
                return false;
            String under = folder.endsWith(File.separator) ? folder : folder + File.separator;
            return canonicalFile.startsWith(under);
        } catch (IOException e) {
            return false;
        }
    }

    /** The host that the applet may reach: its code base's, "localhost" for a local one. */
    String codeBaseHost() {
        String host = baseURL.getHost();
        return host == null || host.length() == 0 ? LOCAL_HOST : host;
    }

    /** The stream typing of java.net.URLConnection, which keeps it protected. */
    private static class StreamTypes extends URLConnection {
        private StreamTypes() {
            super(null);
        }

        static String of(byte[] bytes) throws IOException {
            return guessContentTypeFromStream(new ByteArrayInputStream(bytes));
        }

        public void connect() {
        }
    }
}
