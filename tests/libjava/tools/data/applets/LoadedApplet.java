import java.io.FileInputStream;
import java.io.InputStream;

/** An applet's class, in its code base's folder; it reaches for what an applet may and may not. */
public class LoadedApplet implements Runnable {
    static String text(InputStream in) throws Exception {
        if (in == null)
            return "(none)";
        StringBuffer text = new StringBuffer();
        for (int c = in.read(); c >= 0; c = in.read())
            text.append((char) c);
        in.close();
        return text.toString();
    }

    public void run() {
        try {
            System.out.println("part: " + new LoadedPart().where());
            System.out.println("archived resource: "
                + text(getClass().getClassLoader().getResourceAsStream("notes.txt")));
            System.out.println("code base resource: "
                + text(getClass().getClassLoader().getResourceAsStream("data.txt")));
            System.out.println("group: " + Thread.currentThread().getThreadGroup().getName()
                .endsWith("-threadGroup_"));
        } catch (Exception e) {
            System.out.println("failed: " + e);
        }
        try {
            new FileInputStream("/etc/hostname").close();
            System.out.println("outside file: read");
        } catch (SecurityException e) {
            System.out.println("outside file: refused");
        } catch (Exception e) {
            System.out.println("outside file: " + e);
        }
    }
}
