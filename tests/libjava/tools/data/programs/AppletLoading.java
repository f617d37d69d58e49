import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.net.URL;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

import com.corvel.applet.AppletClassLoader;
import com.corvel.applet.XAppletSecurityManager;

/**
 * Loads an applet from a "file:" code base, its argument, as the applet manager does: one class
 * from the folder, one from an archive that also holds entries for other places, under the
 * applet sandbox.
 */
public class AppletLoading {
    static byte[] read(String path) throws Exception {
        InputStream in = new FileInputStream(path);
        byte[] bytes = new byte[in.available()];
        int done = 0;
        while (done < bytes.length)
            done += in.read(bytes, done, bytes.length - done);
        in.close();
        return bytes;
    }

    static void put(ZipOutputStream zip, String name, byte[] bytes) throws Exception {
        zip.putNextEntry(new ZipEntry(name));
        zip.write(bytes);
        zip.closeEntry();
    }

    public static void main(String[] args) throws Exception {
        String folder = args[0];
        byte[] part = read(folder + "/LoadedPart.class");
        new File(folder + "/LoadedPart.class").delete();
        ZipOutputStream zip = new ZipOutputStream(new FileOutputStream(folder + "/parts.jar"));
        put(zip, "LoadedPart.class", part);
        put(zip, "notes.txt", "from the archive".getBytes());
        put(zip, "../escape.txt", "escaped".getBytes());
        put(zip, "http://other.example/Evil.class", part);
        zip.close();
        FileOutputStream data = new FileOutputStream(folder + "/data.txt");
        data.write("beside the classes".getBytes());
        data.close();

        URL codeBase = new URL("file:" + folder + "/");
        AppletClassLoader loader =
            new AppletClassLoader(codeBase, Thread.currentThread().getThreadGroup());
        System.setSecurityManager(new XAppletSecurityManager(Thread.currentThread().getThreadGroup()));
        loader.appendJarFile(codeBase, "parts.jar");
        Class applet = loader.loadClass("LoadedApplet");
        System.out.println("applet's loader: " + (applet.getClassLoader() == loader));
        Thread t = new Thread(loader.getThreadGroup(), (Runnable) applet.newInstance(), "applet");
        t.start();
        t.join();

        System.out.println("escaped entry kept: "
            + (AppletClassLoader.getLocalResourceStream(new URL(codeBase, "../escape.txt")) != null));
        System.out.println("other site's entry kept: "
            + (AppletClassLoader.getLocalResourceStream(
                   new URL("http://other.example/Evil.class")) != null));
        try {
            AppletClassLoader.mkURL(codeBase, "http://other.example/A.class");
            System.out.println("other site: allowed");
        } catch (SecurityException e) {
            System.out.println("other site: " + e.getMessage());
        }
        try {
            loader.loadClass("com.corvel.applet.XAppletInfo");
            System.out.println("host class: loaded");
        } catch (SecurityException e) {
            System.out.println("host class: refused");
        }
        try {
            loader.loadClass("NoSuchApplet");
            System.out.println("missing class: loaded");
        } catch (ClassNotFoundException e) {
            System.out.println("missing class: " + e.getMessage());
        }
    }
}
