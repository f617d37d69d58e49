import java.io.IOException;
import java.io.InputStream;
import java.util.Locale;
import java.util.ResourceBundle;

// Resources of the class path, from a folder and from an archive: through the class, its
// loader and the system's, and as resource bundles.
public class Resources {
    static void print(String what, String value) {
        System.out.println(what + ": " + value);
    }

    static String read(InputStream in) throws IOException {
        if (in == null)
            return "none";
        StringBuffer sb = new StringBuffer();
        for (int c; (c = in.read()) >= 0;)
            sb.append((char) c);
        in.close();
        return sb.toString().trim();
    }

    public static void main(String[] args) throws IOException {
        ClassLoader loader = Resources.class.getClassLoader();
        print("folder by class", read(Resources.class.getResourceAsStream("/folder/greeting.txt")));
        print("archive by class", read(Resources.class.getResourceAsStream("/zipped/inside.txt")));
        print("archive by loader", read(loader.getResourceAsStream("zipped/inside.txt")));
        print("folder by system", read(ClassLoader.getSystemResourceAsStream("folder/greeting.txt")));
        print("archive by system", read(ClassLoader.getSystemResourceAsStream("zipped/inside.txt")));
        print("both hold it", read(ClassLoader.getSystemResourceAsStream("shared.txt")));
        print("missing", read(Resources.class.getResourceAsStream("/nothing.txt")));
        print("climbing out", read(Resources.class.getResourceAsStream("/../secret.txt")));
        print("found in folder", "" + (Resources.class.getResource("/folder/greeting.txt") != null));
        print("found in archive", "" + (ClassLoader.getSystemResource("zipped/inside.txt") != null));
        print("not found", "" + (Resources.class.getResource("/nothing.txt") == null));
        print("folder by URL", read(Resources.class.getResource("/folder/greeting.txt").openStream()));
        print("archive by URL", read(loader.getResource("zipped/inside.txt").openStream()));
        ResourceBundle words = ResourceBundle.getBundle("ResourceWords", Locale.FRANCE);
        print("bundle from archive", words.getString("hello") + " " + words.getString("bye"));
        print("bundle locale", words.getLocale().toString());
        ResourceBundle base = ResourceBundle.getBundle("ResourceWords", new Locale("de", "DE"));
        print("base bundle", base.getString("hello"));
        print("same bundle again", "" + (ResourceBundle.getBundle("ResourceWords", Locale.FRANCE) == words));
    }
}
