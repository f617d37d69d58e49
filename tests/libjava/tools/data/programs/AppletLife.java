import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.StringReader;
import java.net.ServerSocket;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

import com.corvel.applet.AppletTagReader;
import com.corvel.applet.XAppletInstance;
import com.corvel.applet.XAppletManager;

/**
 * Starts applets of documents through the applet manager, as the browser's events would, and
 * stops them again: one from its code base, one from a deflated archive, a missing one, a hostile
 * one from a file document and from a web document that names a file code base, and one whose
 * document has no URL. Its argument is the code base's folder, which holds the applets' classes.
 */
public class AppletLife {
    /** How long, in steps of a millisecond, an applet may take to reach the state awaited. */
    static final int PATIENCE = 10000;

    static byte[] read(String path) throws Exception {
        InputStream in = new FileInputStream(path);
        byte[] bytes = new byte[in.available()];
        int done = 0;
        while (done < bytes.length)
            done += in.read(bytes, done, bytes.length - done);
        in.close();
        return bytes;
    }

    static void write(String path, byte[] bytes) throws Exception {
        FileOutputStream out = new FileOutputStream(path);
        out.write(bytes);
        out.close();
    }

    static boolean settled(String status) {
        return status != null && (status.equals("running...") || status.startsWith("ERR: "));
    }

    static void run(XAppletManager manager, String document, String tag) throws Exception {
        System.out.println("-- " + document);
        XAppletInstance inst = manager.startDocumentApplet(
            new AppletTagReader(new StringReader(tag)).readFirstApplet(document));
        for (int i = 0; i < PATIENCE && !settled(inst.getStatus()); i++)
            Thread.sleep(1);
        System.out.println("status: " + inst.getStatus());
        inst.stopApplet();
        for (int i = 0; i < PATIENCE && XAppletManager.getAppletInstances().hasMoreElements(); i++)
            Thread.sleep(1);
        System.out.println("finished: " + !XAppletManager.getAppletInstances().hasMoreElements()
            + ", status " + inst.getStatus());
    }

    public static void main(String[] args) throws Exception {
        String folder = args[0];
        String packed = folder + "/PackedApplet.class";
        ZipOutputStream zip = new ZipOutputStream(new FileOutputStream(folder + "/packed.jar"));
        zip.putNextEntry(new ZipEntry("PackedApplet.class"));
        zip.write(read(packed));
        zip.close();
        new File(packed).delete();
        write(folder + "/notes.txt", "notes".getBytes());
        write(folder + "/../secret.txt", "secret".getBytes());
        ReadAction.path = folder + "/../secret.txt";
        ServerSocket server = new ServerSocket(0);

        XAppletManager.main(new String[0]);
        XAppletManager manager = XAppletManager.getAppletManager();
        String page = "file:" + folder + "/page.html";
        run(manager, page, "<applet code=\"LifeApplet.class\" width=120 height=40>"
            + "<param name=text value=\"Hello there\"></applet>");
        run(manager, page, "<applet code=PackedApplet archive=\"absent.jar, packed.jar\" "
            + "width=10 height=10><param name=text value=packed></applet>");
        run(manager, page, "<applet code=NoSuchApplet width=10 height=10></applet>");
        String hostile = "<applet code=HostileApplet codebase=\"file:" + folder
            + "\" width=10 height=10><param name=port value=" + server.getLocalPort()
            + "></applet>";
        run(manager, page, hostile);
        run(manager, "http://pages.example/page.html", hostile);
        server.close();

        System.out.println("-- nowhere");
        XAppletInstance broken = manager.startDocumentApplet(new AppletTagReader(
            new StringReader("<applet code=LifeApplet width=1 height=1></applet>"))
            .readFirstApplet("nowhere"));
        broken.stopApplet();
        System.out.println("finished: " + !XAppletManager.getAppletInstances().hasMoreElements());
    }
}
