import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLConnection;
import java.net.URLEncoder;

// URLs as the class library parses, resolves, compares and writes them, URLEncoder, and file:
// URLs read from the folder given as the first argument (this program's source folder).
public class NetUrls {
    static void show(String label, URL u) {
        System.out.println(label + " -> " + u.toExternalForm() + " [" + u.getProtocol() + "|"
                + u.getHost() + "|" + u.getPort() + "|" + u.getFile() + "|" + u.getRef() + "]");
    }

    static void parse(URL context, String spec) {
        try {
            show("'" + spec + "'", new URL(context, spec));
        } catch (MalformedURLException e) {
            System.out.println("'" + spec + "' -> " + e.getClass().getName() + ": "
                    + e.getMessage());
        }
    }

    public static void main(String[] args) throws Exception {
        String[] absolute = {
            "http://www.example.com/a/b.html?x=1#frag",
            "HTTP://Host.Example.COM:8080/Path",
            "  http://h/x  ",
            "url:http://h/x",
            "http://h",
            "http://h:81",
            "http://h:99/p?q",
            "http://h/a#",
            "http://h?x",
            "https://secure.example.com/",
            "file:/tmp/a.txt",
            "file:///tmp/a.txt",
            "file://localhost/tmp/a.txt",
            "foo://x",
            "noscheme",
            "",
            "1http://x",
        };
        for (int i = 0; i < absolute.length; i++) {
            parse(null, absolute[i]);
        }

        URL base = new URL("http://h/a/b/c.html?q#r");
        String[] relative = {
            "d.html", "../d.html", "../../d", "../../../d", "./d", "/abs", "//other/x",
            "//other", "#f", "", "?y", "http:rel", "e/../f/./g", "d/..", "d/.", "..", ".",
            "HTTP://h/elsewhere", "https://h/secure",
        };
        for (int i = 0; i < relative.length; i++) {
            parse(base, relative[i]);
        }
        parse(new URL("http://h"), "x");
        parse(new URL("file:/tmp/dir/"), "x.txt");

        show("parts", new URL("http", "h", 8080, "/x#r"));
        show("no port", new URL("http", "h", "/y"));
        try {
            new URL("http", "h", -5, "/x");
        } catch (MalformedURLException e) {
            System.out.println("port -5: " + e.getMessage());
        }

        URL[][] pairs = {
            {new URL("http://h/a#x"), new URL("http://h/a#y")},
            {new URL("http://h/a#x"), new URL("http://h/a#x")},
            {new URL("http://LOCALHOST/a"), new URL("http://localhost/a")},
            {new URL("http://h/a"), new URL("https://h/a")},
            {new URL("http://h/a"), new URL("http://h/A")},
            {new URL("http://h:81/a"), new URL("http://h:82/a")},
            {new URL("http://h/a?1"), new URL("http://h/a?2")},
        };
        for (int i = 0; i < pairs.length; i++) {
            URL a = pairs[i][0];
            URL b = pairs[i][1];
            System.out.println(a + " vs " + b + ": equals " + a.equals(b) + ", sameFile "
                    + a.sameFile(b) + ", hashes agree "
                    + (!a.equals(b) || a.hashCode() == b.hashCode()));
        }

        String[] texts = {"Hello World", "a+b=c&d", "-_.*~!'()", "100%", "", "/path/to?x#y"};
        for (int i = 0; i < texts.length; i++) {
            System.out.println("encode '" + texts[i] + "' = " + URLEncoder.encode(texts[i]));
        }

        File folder = new File(args[0]);
        URL hello = new URL("file:" + new File(folder, "Hello.java").getAbsolutePath());
        URLConnection connection = hello.openConnection();
        System.out.println("Hello.java: length " + connection.getContentLength()
                + ", last modified agrees "
                + (connection.getLastModified() == new File(folder, "Hello.java").lastModified()));
        BufferedReader lines = new BufferedReader(new InputStreamReader(hello.openStream()));
        for (String line; (line = lines.readLine()) != null;) {
            System.out.println("| " + line);
        }
        lines.close();
        URL spaced = new URL(new URL("file:" + folder.getAbsolutePath() + "/"), "He%6clo.java");
        InputStream in = spaced.openStream();
        int count = 0;
        while (in.read() >= 0) {
            count++;
        }
        in.close();
        System.out.println("escaped name: " + count + " bytes");
        Object content = hello.getContent();
        System.out.println("content: " + content.getClass().getName());
        ((InputStream) content).close();
        String[] names = {"Hello.java", "Hello.expected"};
        for (int i = 0; i < names.length; i++) {
            URL u = new URL("file:" + new File(folder, names[i]).getAbsolutePath());
            System.out.println(names[i] + ": " + u.openConnection().getContentType());
        }
        try {
            new URL("file:" + new File(folder, "Missing.java").getAbsolutePath()).openStream();
            System.out.println("a missing file opened");
        } catch (IOException e) {
            System.out.println("missing file: " + e.getClass().getName());
        }
    }
}
