import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.util.BitSet;
import java.util.Enumeration;
import java.util.EventObject;
import java.util.Hashtable;
import java.util.ListResourceBundle;
import java.util.Locale;
import java.util.MissingResourceException;
import java.util.NoSuchElementException;
import java.util.Observable;
import java.util.Observer;
import java.util.Properties;
import java.util.PropertyResourceBundle;
import java.util.Random;
import java.util.ResourceBundle;
import java.util.Stack;
import java.util.StringTokenizer;
import java.util.Vector;

/** Collections and their enumeration orders, properties, bundles, observers and Random. */
public class UtilCollections {
    static String list(Enumeration e) {
        StringBuffer sb = new StringBuffer("[");
        while (e.hasMoreElements()) {
            sb.append(e.nextElement());
            if (e.hasMoreElements())
                sb.append(", ");
        }
        return sb.append(']').toString();
    }

    static void hashtables() {
        Hashtable h = new Hashtable();
        String[] words = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
            "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen"};
        for (int i = 0; i < words.length; i++)
            h.put(words[i], new Integer(i + 1));
        System.out.println("keys " + list(h.keys()));
        System.out.println("elements " + list(h.elements()));
        System.out.println("string " + h);
        h.remove("three");
        h.put("two", "deux");
        System.out.println("after " + h.size() + " " + h.get("two") + " " + h.get("three") + " "
                + h.containsKey("ten") + " " + h.contains(new Integer(10)));
        Hashtable numbers = new Hashtable(3);
        for (int i = -20; i < 40; i += 7)
            numbers.put(new Integer(i), new Long(i * 1000L));
        System.out.println("numbers " + numbers);
        Hashtable copy = (Hashtable) numbers.clone();
        copy.clear();
        System.out.println("clone " + copy.isEmpty() + " " + numbers.size() + " "
                + numbers.equals(copy));
        try {
            h.put(null, "x");
        } catch (NullPointerException e) {
            System.out.println("null key " + e.getClass().getName());
        }
        try {
            h.put("x", null);
        } catch (NullPointerException e) {
            System.out.println("null value " + e.getClass().getName());
        }
    }

    static void vectors() {
        Vector v = new Vector(2, 3);
        for (int i = 0; i < 6; i++)
            v.addElement("v" + i);
        v.insertElementAt("first", 0);
        v.removeElementAt(3);
        v.setElementAt("changed", 4);
        v.removeElement("v5");
        System.out.println("vector " + v + " " + v.size() + " " + v.capacity() + " "
                + v.indexOf("changed") + " " + v.lastIndexOf("v0") + " " + v.firstElement()
                + " " + v.lastElement());
        v.setSize(8);
        System.out.println("sized " + v + " " + v.elementAt(7));
        try {
            v.elementAt(8);
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("past end " + e.getClass().getName());
        }
        Enumeration e = new Vector().elements();
        try {
            e.nextElement();
        } catch (NoSuchElementException x) {
            System.out.println("empty " + x.getClass().getName());
        }
        Stack s = new Stack();
        s.push("a");
        s.push("b");
        s.push("c");
        System.out.println("stack " + s.peek() + " " + s.pop() + " " + s.search("a") + " "
                + s.search("z") + " " + s + " " + s.empty());
        s.pop();
        s.pop();
        try {
            s.pop();
        } catch (RuntimeException x) {
            System.out.println("underflow " + x.getClass().getName());
        }
    }

    static void bitsAndTokens() {
        BitSet a = new BitSet();
        BitSet b = new BitSet(200);
        for (int i = 0; i < 130; i += 3)
            a.set(i);
        for (int i = 0; i < 130; i += 5)
            b.set(i);
        BitSet and = (BitSet) a.clone();
        and.and(b);
        BitSet or = (BitSet) a.clone();
        or.or(b);
        BitSet xor = (BitSet) a.clone();
        xor.xor(b);
        System.out.println("and " + and);
        System.out.println("xor " + xor.get(3) + " " + xor.get(15) + " " + or.size() + " "
                + and.hashCode() + " " + and.equals(b) + " " + a.get(1000));
        a.clear(3);
        System.out.println("cleared " + a.get(3) + " " + a.get(6));
        StringTokenizer t = new StringTokenizer("a, b,,c;d", ",;", true);
        StringBuffer sb = new StringBuffer(t.countTokens() + ":");
        while (t.hasMoreTokens())
            sb.append('[').append(t.nextToken()).append(']');
        System.out.println("tokens " + sb);
        StringTokenizer u = new StringTokenizer("  alpha beta\tgamma\n");
        System.out.println("words " + u.countTokens() + " " + u.nextToken() + " "
                + u.nextToken("\t") + " " + u.nextToken() + " " + u.hasMoreElements());
    }

    static void properties() throws IOException {
        Properties defaults = new Properties();
        defaults.put("colour", "blue");
        defaults.put("size", "10");
        Properties p = new Properties(defaults);
        String text = "# comment\n! other\nname = Brim lark\nkey\\ with\\:colon:value\n"
                + "long = one \\\n    two \\\n three\nunicode=\\u65e5\\u672c\nempty\n"
                + "  spaced\tvalue here  \nsize=12\ntab\\tkey=a\\nb\n";
        p.load(new ByteArrayInputStream(text.getBytes("ISO8859_1")));
        Enumeration names = p.propertyNames();
        Vector sorted = new Vector();
        while (names.hasMoreElements()) {
            String n = (String) names.nextElement();
            int i = 0;
            while (i < sorted.size() && ((String) sorted.elementAt(i)).compareTo(n) < 0)
                i++;
            sorted.insertElementAt(n, i);
        }
        for (int i = 0; i < sorted.size(); i++) {
            String n = (String) sorted.elementAt(i);
            StringBuffer value = new StringBuffer();
            String v = p.getProperty(n);
            for (int j = 0; j < v.length(); j++) {
                char c = v.charAt(j);
                if (c < 0x20 || c > 0x7e)
                    value.append("\\u").append(Integer.toHexString(c));
                else
                    value.append(c);
            }
            System.out.println("property [" + n + "]=[" + value + "]");
        }
        System.out.println("missing " + p.getProperty("none") + " " + p.getProperty("none", "dflt"));
        Properties small = new Properties();
        small.put("a key", "x=y: #!");
        small.put("k", " lead\u00e9");
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        small.save(out, null);
        String saved = new String(out.toByteArray(), "ISO8859_1");
        StringTokenizer lines = new StringTokenizer(saved, "\r\n");
        Vector kept = new Vector();
        while (lines.hasMoreTokens()) {
            String line = lines.nextToken();
            if (line.startsWith("#"))
                System.out.println("  comment of " + line.length() + " characters");
            else if (line.startsWith("a"))
                kept.insertElementAt(line, 0);
            else
                kept.addElement(line);
        }
        System.out.println("  " + kept);
        Properties back = new Properties();
        back.load(new ByteArrayInputStream(out.toByteArray()));
        System.out.println("round trip " + back.size() + " " + back.get("a key").equals(small.get("a key"))
                + " " + back.get("k").equals(small.get("k")));
        ByteArrayOutputStream headed = new ByteArrayOutputStream();
        new Properties().save(headed, "two\nlines\u3042");
        String head = new String(headed.toByteArray(), "ISO8859_1");
        StringTokenizer headLines = new StringTokenizer(head, "\r\n");
        System.out.println("header " + headLines.nextToken() + " " + headLines.nextToken() + " "
                + headLines.countTokens());
        Properties longValue = new Properties();
        longValue.put("long", "0123456789012345678901234567890123456789xyz");
        ByteArrayOutputStream listed = new ByteArrayOutputStream();
        PrintStream ps = new PrintStream(listed);
        longValue.list(ps);
        ps.flush();
        StringTokenizer listLines = new StringTokenizer(new String(listed.toByteArray(), "ISO8859_1"),
                "\r\n");
        while (listLines.hasMoreTokens())
            System.out.println("list " + listLines.nextToken());
    }

    public static class Bundle extends ListResourceBundle {
        protected Object[][] getContents() {
            return new Object[][] {{"greeting", "Hello"}, {"farewell", "Goodbye"},
                {"list", new String[] {"a", "b"}}};
        }
    }

    public static class Bundle_ja extends ListResourceBundle {
        protected Object[][] getContents() {
            return new Object[][] {{"greeting", "\u3053\u3093\u306b\u3061\u306f"}};
        }
    }

    public static class Bundle_ja_JP extends ListResourceBundle {
        protected Object[][] getContents() {
            return new Object[][] {{"region", "JP"}};
        }
    }

    static void bundles() throws IOException {
        Locale.setDefault(Locale.US);
        Locale[] locales = {Locale.JAPAN, Locale.JAPANESE, Locale.US, Locale.FRANCE};
        for (int i = 0; i < locales.length; i++) {
            ResourceBundle b = ResourceBundle.getBundle("UtilCollections$Bundle", locales[i]);
            String region;
            try {
                region = b.getString("region");
            } catch (MissingResourceException e) {
                region = e.getClass().getName() + " " + e.getKey();
            }
            System.out.println("bundle " + locales[i] + " " + b.getClass().getName() + " "
                    + (int) b.getString("greeting").charAt(0) + " " + b.getString("farewell") + " "
                    + region + " " + b.getStringArray("list").length);
        }
        try {
            ResourceBundle.getBundle("NoSuchBundle", Locale.US);
        } catch (MissingResourceException e) {
            System.out.println("no bundle " + e.getClass().getName() + " " + e.getClassName()
                    + " [" + e.getKey() + "]");
        }
        PropertyResourceBundle p = new PropertyResourceBundle(
                new ByteArrayInputStream("x=1\ny=2\n".getBytes("ISO8859_1")));
        System.out.println("property bundle " + p.getString("x") + " " + p.getObject("y"));
        try {
            p.getString("z");
        } catch (MissingResourceException e) {
            System.out.println("no key " + e.getKey());
        }
    }

    static class Watcher implements Observer {
        final String name;

        Watcher(String name) {
            this.name = name;
        }

        public void update(Observable o, Object arg) {
            System.out.println("update " + name + " " + arg);
        }
    }

    static class Subject extends Observable {
        void change(Object arg) {
            setChanged();
            notifyObservers(arg);
        }
    }

    static void observers() {
        Subject s = new Subject();
        Watcher one = new Watcher("one");
        s.addObserver(one);
        s.addObserver(new Watcher("two"));
        s.addObserver(one);
        System.out.println("observers " + s.countObservers() + " " + s.hasChanged());
        s.change("first");
        s.notifyObservers("unchanged");
        s.deleteObserver(one);
        s.change("second");
        EventObject event = new EventObject("source");
        System.out.println("event " + event.getSource());
        try {
            new EventObject(null);
        } catch (IllegalArgumentException e) {
            System.out.println("null source " + e.getClass().getName());
        }
    }

    // Names in English and Japanese, the library's languages; a code the tables lack stands for
    // itself.
    static void localeNames() {
        Locale[] locales = {Locale.US, Locale.UK, Locale.CANADA, Locale.CANADA_FRENCH, Locale.FRANCE,
            Locale.GERMANY, Locale.ITALY, Locale.JAPAN, Locale.KOREA, Locale.CHINA, Locale.TAIWAN,
            Locale.ENGLISH, Locale.JAPANESE, new Locale("xx", "YY"), new Locale("", "JP"),
            new Locale("ja", "JP", "WIN"), new Locale("EN", "us"), new Locale("", ""),
            new Locale("", "", "X")};
        Locale[] in = {Locale.US, Locale.JAPAN};
        for (int i = 0; i < locales.length; i++) {
            Locale l = locales[i];
            StringBuffer sb = new StringBuffer("locale " + l + " " + l.getLanguage() + "|"
                    + l.getCountry() + "|" + l.getVariant());
            for (int j = 0; j < in.length; j++)
                sb.append(" / ").append(visible(l.getDisplayLanguage(in[j]))).append(',')
                        .append(visible(l.getDisplayCountry(in[j]))).append(',')
                        .append(visible(l.getDisplayVariant(in[j]))).append(',')
                        .append(visible(l.getDisplayName(in[j])));
            try {
                sb.append(" / ").append(l.getISO3Language()).append(',').append(l.getISO3Country());
            } catch (MissingResourceException e) {
                sb.append(" / ").append(e.getClass().getName());
            }
            System.out.println(sb);
        }
        Locale.setDefault(Locale.JAPAN);
        System.out.println("default " + visible(Locale.US.getDisplayName()) + " "
                + visible(Locale.FRANCE.getDisplayCountry()));
        Locale.setDefault(Locale.US);
        System.out.println("default " + Locale.JAPAN.getDisplayName() + " "
                + Locale.KOREA.getDisplayLanguage() + " " + Locale.CHINA.getDisplayCountry());
    }

    static String visible(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 0x20 || c > 0x7e)
                sb.append("\\u").append(Integer.toHexString(c));
            else
                sb.append(c);
        }
        return sb.toString();
    }

    static void randoms() {
        long[] seeds = {0L, 42L, -1L, 123456789012345L};
        for (int i = 0; i < seeds.length; i++) {
            Random r = new Random(seeds[i]);
            StringBuffer sb = new StringBuffer("random " + seeds[i] + ":");
            sb.append(' ').append(r.nextInt()).append(' ').append(r.nextLong());
            sb.append(' ').append(r.nextFloat()).append(' ').append(r.nextDouble());
            sb.append(' ').append(r.nextGaussian()).append(' ').append(r.nextGaussian());
            sb.append(' ').append(r.nextInt(10)).append(' ').append(r.nextInt(1 << 20));
            sb.append(' ').append(r.nextInt(1000000007)).append(' ').append(r.nextBoolean());
            byte[] bytes = new byte[7];
            r.nextBytes(bytes);
            for (int j = 0; j < bytes.length; j++)
                sb.append(' ').append(bytes[j]);
            System.out.println(sb);
        }
        Random r = new Random(7);
        r.nextInt();
        r.setSeed(7);
        System.out.println("reseed " + (r.nextInt() == new Random(7).nextInt()));
        try {
            r.nextInt(0);
        } catch (IllegalArgumentException e) {
            System.out.println("bound " + e.getClass().getName());
        }
    }

    public static void main(String[] args) throws IOException {
        hashtables();
        vectors();
        bitsAndTokens();
        properties();
        bundles();
        observers();
        localeNames();
        randoms();
    }
}
