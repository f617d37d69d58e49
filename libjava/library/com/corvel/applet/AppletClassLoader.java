package com.corvel.applet;

import java.applet.AudioClip;
import java.awt.Image;
import java.awt.Toolkit;
import java.awt.image.ImageProducer;
import java.io.BufferedInputStream;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FilePermission;
import java.io.IOException;
import java.io.InputStream;
import java.net.InetAddress;
import java.net.MalformedURLException;
import java.net.SocketPermission;
import java.net.URL;
import java.net.URLConnection;
import java.security.AccessControlContext;
import java.security.AccessController;
import java.security.CodeSource;
import java.security.PermissionCollection;
import java.security.PrivilegedAction;
import java.security.PrivilegedActionException;
import java.security.PrivilegedExceptionAction;
import java.security.SecureClassLoader;
import java.util.Hashtable;
import java.util.Vector;
import java.util.zip.ZipEntry;

import com.corvel.awt.JarImageSource;
import com.corvel.net.BLURLConn;
import sun.awt.image.URLImageSource;
import sun.net.www.protocol.appletresource.AppletResourceConnection;
import sun.tools.jar.JarVerifierStream;

/**
 * Loads an applet's classes and resources from its code base, and from the archives that its
 * tag names. One loader serves every applet of a code base; their threads run in its thread
 * group. The entries of every loader's archives are kept in one table, each under its URL, which
 * can only lie under the code base of the archive that held it. Its classes get a domain of
 * their own: they may connect to their code base's host, and read the files of a "file:" code
 * base only when their document is a file too.
 */
public class AppletClassLoader extends SecureClassLoader {
    private static final int READ_STEP = 4096;
    private static final int ARCHIVES_CAPACITY = 7;
    private static final String META_INF = "META-INF/";
    private static final String CLASS_SUFFIX = ".class";
    /** How an array class's descriptor begins. */
    private static final String ARRAY_PREFIX = "[";
    private static final String ENTRY_PROTOCOL = "appletresource";
    private static final String ENTRY_MARK = "/+/";
    static final String FILE_PROTOCOL = "file";
    private static final String LOCAL_HOST = "localhost";
    private static final String READ = "read";
    private static final String LOCAL_SOCKETS = "connect,accept";
    private static final String CODE_BASE_SOCKETS = "connect, accept";
    private static final String ALL_BELOW = "-";
    private static final int IMAGES_CAPACITY = 33;
    private static final int CLIPS_CAPACITY = 13;
    /** A URL with a query names a picture that may change, so it is never kept. */
    private static final char QUERY_MARK = '?';

    /** The code base. */
    URL baseURL;
    /** The code base, without certificates: the source of the applet's classes. */
    CodeSource codeSrc;
    /** The access-control context of the code that made the loader. */
    AccessControlContext acc;
    /** Whether the applets may read the files of a "file:" code base. */
    private final boolean readsFiles;
    /** The group of the threads of this code base's applets. */
    ThreadGroup TG;
    /** The archives already read, made with the first. */
    Vector jarL;

    /** The archives' entries of all loaders, URL to bytes, made with the first archive. */
    static Hashtable resT;
    /** Images by URL, for every applet. */
    static Hashtable imgT = new Hashtable(IMAGES_CAPACITY);
    /** Audio clips by URL, for every applet. */
    static Hashtable audioT = new Hashtable(CLIPS_CAPACITY);

    /** A loader whose applets may read the files of a "file:" code base. */
    public AppletClassLoader(URL codeBase, ThreadGroup parent) {
        this(codeBase, parent, true);
    }

    /** A loader for the code base; readsFiles says whether a "file:" one may be read. */
    public AppletClassLoader(URL codeBase, ThreadGroup parent, boolean readsFiles) {
        baseURL = codeBase;
        this.readsFiles = readsFiles;
        codeSrc = new CodeSource(codeBase, null);
        acc = AccessController.getContext();
        TG = new ThreadGroup(parent, codeBase.toExternalForm() + "-threadGroup_");
    }

    boolean readsFiles() {
        return readsFiles;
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

    /**
     * The virtual machine reads a class name with slashes as it does the dotted one, and an array
     * descriptor as its array class: the name is made dotted before the sandbox looks at its
     * package, and a descriptor is refused, so that no other spelling of a host class gets past.
     */
    protected synchronized Class loadClass(String name, boolean resolve)
            throws ClassNotFoundException {
        if (name.startsWith(ARRAY_PREFIX))
            throw new ClassNotFoundException(name);
        name = name.replace('/', '.');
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
            return defineClass(name, bytes, 0, bytes.length, codeSrc);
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
        InputStream in = streamOf(connection);
        try {
            int length = connection.getContentLength();
            if (length < 0)
                throw new IOException("could not load the class : " + url);
            return readAll(in, length, url);
        } finally {
            in.close();
        }
    }

    /** The connection's stream, opened with the loader's rights rather than the applet's. */
    private static InputStream streamOf(URLConnection connection) throws IOException {
        try {
            return (InputStream) AccessController.doPrivileged(new StreamOpening(connection));
        } catch (PrivilegedActionException e) {
            Exception cause = e.getException();
            if (cause instanceof IOException)
                throw (IOException) cause;
            throw new IOException(cause.toString());
        }
    }

    /**
     * The loader's own reading of its code base, which the sandbox lets through even where an
     * applet's code asked for the class or resource: its URL has passed mkURL.
     */
    static final class StreamOpening implements PrivilegedExceptionAction {
        private final URLConnection connection;

        StreamOpening(URLConnection connection) {
            this.connection = connection;
        }

        public Object run() throws IOException {
            return connection.getInputStream();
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

    /**
     * The URL of spec relative to base, which must stay on base's protocol, host and port, and,
     * for a "file:" base, inside its folder: the loader reads it with its own rights.
     */
    public static URL mkURL(URL base, String spec) throws MalformedURLException {
        URL url = new URL(base, spec);
        if (!sameOrigin(base, url) || (FILE_PROTOCOL.equals(base.getProtocol())
                && !insideFolder(base, url)))
            throw new SecurityException("illegal relative URL");
        return url;
    }

    /** Whether the file URL names a file below the base's folder, with no way back up. */
    private static boolean insideFolder(URL base, URL url) {
        String folder = base.toExternalForm();
        folder = folder.substring(0, folder.lastIndexOf('/') + 1);
        String name = url.toExternalForm();
        if (!name.startsWith(folder))
            return false;
        String below = name.substring(folder.length());
        return below.indexOf("..") < 0 && below.indexOf('%') < 0;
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
        // An archive that cannot be opened is the applet's to hear of, and may be tried again.
        InputStream in = streamOf(BLURLConn.open(archive, true, true));
        try {
            readArchive(codeBase, new JarVerifierStream(in));
        } catch (IOException e) {
            e.printStackTrace();
        } finally {
            in.close();
        }
        jarL.addElement(archive);
    }

    /**
     * Enters the archive's entries, each once its last byte is read and checked; an entry that
     * fails its check ends the reading, so that neither it nor any after it is entered.
     */
    private static void readArchive(URL codeBase, JarVerifierStream archive) throws IOException {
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
        URL system = getSystemResource(name);
        if (system != null)
            return system;
        try {
            URL url = mkURL(baseURL, name);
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
            URL url = mkURL(baseURL, name);
            in = getLocalResourceStream(url);
            if (in != null)
                return in;
            return streamOf(BLURLConn.open(url, true, false));
        } catch (Exception e) {
            return null;
        }
    }

    /** An archive's entry as a stream; null when no archive held it. Classes are refused. */
    public static InputStream getLocalResourceStream(URL url) {
        byte[] bytes = localEntry(url);
        if (bytes == null)
            return null;
        refuseClasses(url, guessType(url.getFile(), bytes));
        return new BufferedInputStream(new ByteArrayInputStream(bytes));
    }

    /**
     * An archive's entry as what its type makes of it: an image's source, an audio clip, or a
     * stream of its bytes; null when no archive held it. Classes are refused.
     */
    public static Object getLocalResource(URL url) {
        byte[] bytes = localEntry(url);
        if (bytes == null)
            return null;
        String type = guessType(url.getFile(), bytes);
        refuseClasses(url, type);
        if (type.startsWith("image"))
            return new JarImageSource(url.toExternalForm(), bytes);
        if (type.startsWith("audio"))
            return new AudioC(bytes);
        return new BufferedInputStream(new ByteArrayInputStream(bytes));
    }

    /** The archive's entry at the URL, which the caller must be allowed to reach. */
    private static byte[] localEntry(URL url) {
        checkConnect(url);
        Hashtable entries = resT;
        return entries == null ? null : (byte[]) entries.get(url);
    }

    private static void checkConnect(URL url) {
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkConnect(url.getHost(), url.getPort());
    }

    /** An applet may not read another's classes as bytes. */
    private static void refuseClasses(URL url, String type) {
        if (type.equals("application/java-vm") || type.equals("application/x-java-vm"))
            throw new SecurityException("could not access class : " + url);
    }

    /** The image at the URL, from an archive when one held it; kept unless the URL has a query. */
    public static Image getImage(URL url) {
        checkConnect(url);
        Image image = (Image) imgT.get(url);
        if (image != null)
            return image;
        Hashtable entries = resT;
        byte[] bytes = entries == null ? null : (byte[]) entries.get(url);
        Toolkit toolkit = Toolkit.getDefaultToolkit();
        image = toolkit.createImage(bytes != null
                ? (ImageProducer) new JarImageSource(url.toExternalForm(), bytes)
                : new URLImageSource(url));
        if (url.toExternalForm().indexOf(QUERY_MARK) < 0)
            imgT.put(url, image);
        return image;
    }

    /** The audio clip at the URL, from an archive when one held it; always kept. */
    public static AudioClip getAudioClip(URL url) {
        checkConnect(url);
        AudioClip clip = (AudioClip) audioT.get(url);
        if (clip != null)
            return clip;
        Hashtable entries = resT;
        byte[] bytes = entries == null ? null : (byte[]) entries.get(url);
        clip = bytes != null ? new AudioC(bytes) : new AudioC(url);
        audioT.put(url, clip);
        return clip;
    }

    /**
     * What the applet's classes may do beyond the policy: connect to their code base's host,
     * and, from a "file:" code base of a "file:" document, read the files of its folder and
     * reach the local host.
     */
    protected PermissionCollection getPermissions(CodeSource source) {
        PermissionCollection granted = super.getPermissions(source);
        URL location = source.getLocation();
        if (location == null)
            return granted;
        if (!FILE_PROTOCOL.equals(location.getProtocol())) {
            String host = location.getHost();
            granted.add(new SocketPermission(host == null || host.length() == 0 ? LOCAL_HOST
                                                                                 : host,
                    CODE_BASE_SOCKETS));
            return granted;
        }
        if (!readsFiles)
            return granted;
        String path = location.getFile().replace('/', File.separatorChar);
        granted.add(new FilePermission(
                path.substring(0, path.lastIndexOf(File.separatorChar) + 1) + ALL_BELOW, READ));
        granted.add(new SocketPermission(LOCAL_HOST, LOCAL_SOCKETS));
        String localName = (String) AccessController.doPrivileged(new PrivilegedAction() {
            public Object run() {
                try {
                    return InetAddress.getLocalHost().getHostName();
                } catch (Exception e) {
                    return null;
                }
            }
        });
        if (localName != null)
            granted.add(new SocketPermission(localName, LOCAL_SOCKETS));
        return granted;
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
        if (!readsFiles || !FILE_PROTOCOL.equals(baseURL.getProtocol()))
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
