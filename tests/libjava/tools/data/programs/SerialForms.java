import java.awt.Color;
import java.awt.Dimension;
import java.awt.Event;
import java.awt.Insets;
import java.awt.MenuShortcut;
import java.awt.Point;
import java.awt.Polygon;
import java.awt.Rectangle;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.ObjectInputStream;
import java.io.ObjectOutputStream;
import java.io.ObjectStreamClass;
import java.net.InetAddress;
import java.net.URL;
import java.util.BitSet;
import java.util.EventObject;
import java.util.Locale;
import java.util.Properties;
import java.util.Random;
import java.util.Stack;

/**
 * The library's serializable classes in their published forms. Where every Java writes the
 * same form, each object's bytes and what reads back from them; where later releases changed
 * the form and this one keeps the first, what reads back. Then the objects of a stream that
 * another implementation wrote (the argument); "write FILE" writes that stream.
 */
public class SerialForms {
    /** Objects whose forms have not changed since the first release. */
    static Object[] sameEverywhere() throws Exception {
        Random random = new Random(42);
        random.nextInt();
        StringBuffer buffer = new StringBuffer("serial");
        buffer.append(" form");
        BitSet grown = new BitSet();
        grown.set(1);
        grown.set(65);
        grown.set(130);
        BitSet sized = new BitSet(256);
        sized.set(3);
        Properties defaults = new Properties();
        defaults.put("colour", "blue");
        Properties properties = new Properties(defaults);
        properties.put("size", "12");
        Stack stack = new Stack();
        stack.push("bottom");
        stack.push(new Integer(1));
        Polygon triangle = new Polygon(new int[] {0, 10, 5}, new int[] {0, 0, 8}, 3);
        triangle.getBoundingBox();
        return new Object[] {random, buffer, grown, sized, properties, stack,
            InetAddress.getByName("127.0.0.1"), new EventObject("source"), new Point(3, -4),
            new Dimension(640, 480), new Rectangle(1, 2, 30, 40), new Insets(1, 2, 3, 4),
            triangle, new MenuShortcut('S', true),
            new Event("target", 12345L, Event.KEY_PRESS, 5, 6, 'k', Event.SHIFT_MASK, "arg"),
            new java.io.FilePermission("/tmp/x", "read,write"),
            new java.util.PropertyPermission("user.*", "read"),
            new java.net.SocketPermission("localhost:80", "connect"),
            new RuntimePermission("exitVM"), new java.security.AllPermission()};
    }

    /** Objects whose form later releases changed, kept here in the first release's. */
    static Object[] firstRelease() throws Exception {
        return new Object[] {new URL("http", "example.com", 8080, "/a/b.html#part"),
            Locale.JAPAN, new Color(10, 20, 30),
            new java.security.CodeSource(new URL("file:/tmp/"), null),
            new java.util.SimpleTimeZone(3600000, "Here"),
            new java.text.ChoiceFormat("0#none|1#one|1<many"), new File("folder" + File.separator + "name.txt")};
    }

    /**
     * Throwables, where later releases added the cause and the stack trace, calendars and date
     * formats, whose zones they write in a class of their own, and decimal formats, with their
     * rounding mode, an enum: this library lacks those classes, and enums, so only its own
     * streams of them are read here.
     */
    static Object[] ownStreamsOnly() {
        java.util.GregorianCalendar calendar =
                new java.util.GregorianCalendar(java.util.TimeZone.getTimeZone("PST"));
        calendar.setTime(new java.util.Date(1000000000000L));
        calendar.set(java.util.Calendar.HOUR_OF_DAY, 7);
        java.text.SimpleDateFormat format =
                new java.text.SimpleDateFormat("yyyy-MM-dd HH:mm", Locale.US);
        format.set2DigitYearStart(new java.util.Date(0));
        return new Object[] {calendar, format, new java.text.DecimalFormat("#,##0.00"),
            new Exception("plain"),
            new java.io.InvalidClassException("Thing", "wrong"),
            new java.io.InvalidObjectException("bad")};
    }

    static String describe(Object o) {
        if (o instanceof Random) {
            Random r = (Random) o;
            return "next " + r.nextInt() + " " + r.nextLong();
        }
        if (o instanceof BitSet)
            return o + " size at least " + (((BitSet) o).size() >= 256 ? "256" : "64");
        if (o instanceof Properties) {
            Properties p = (Properties) o;
            return "size=" + p.getProperty("size") + " colour=" + p.getProperty("colour")
                    + " own " + p.size();
        }
        if (o instanceof Stack)
            return ((Stack) o).size() + " top " + ((Stack) o).peek();
        if (o instanceof InetAddress) {
            byte[] b = ((InetAddress) o).getAddress();
            return b.length + " bytes " + (b[0] & 0xFF) + "." + (b[3] & 0xFF) + " " + o.hashCode();
        }
        if (o instanceof EventObject)
            return "source " + ((EventObject) o).getSource();
        if (o instanceof Polygon) {
            Polygon p = (Polygon) o;
            return p.npoints + " points, last " + p.xpoints[2] + "," + p.ypoints[2] + " within "
                    + p.getBoundingBox();
        }
        if (o instanceof Event) {
            Event e = (Event) o;
            return e.id + " " + e.when + " " + e.x + "," + e.y + " " + (char) e.key + " "
                    + e.modifiers + " " + e.target + " " + e.arg;
        }
        if (o instanceof java.security.Permission) {
            java.security.Permission p = (java.security.Permission) o;
            return p + " implies itself " + p.implies(p);
        }
        if (o instanceof java.util.TimeZone) {
            java.util.TimeZone z = (java.util.TimeZone) o;
            return z.getID() + " " + z.getRawOffset() + " " + z.useDaylightTime();
        }
        if (o instanceof java.util.Calendar) {
            java.util.Calendar c = (java.util.Calendar) o;
            String fields = c.get(java.util.Calendar.YEAR) + "-" + c.get(java.util.Calendar.MONTH)
                    + "-" + c.get(java.util.Calendar.DATE) + " " + c.get(java.util.Calendar.HOUR_OF_DAY);
            c.add(java.util.Calendar.DATE, 1);
            return fields + " then " + c.getTime().getTime() + " " + c.getTimeZone().getID();
        }
        if (o instanceof java.text.SimpleDateFormat) {
            java.text.SimpleDateFormat f = (java.text.SimpleDateFormat) o;
            f.setTimeZone(java.util.TimeZone.getTimeZone("GMT"));
            try {
                return f.toPattern() + " " + f.format(new java.util.Date(1000000000000L)) + " "
                        + f.parse("69-01-02 03:04").getTime();
            } catch (java.text.ParseException e) {
                return "refused " + e.getErrorOffset();
            }
        }
        if (o instanceof java.text.ChoiceFormat)
            return ((java.text.ChoiceFormat) o).toPattern() + " " + ((java.text.ChoiceFormat) o).format(5);
        if (o instanceof java.text.DecimalFormat) {
            java.text.DecimalFormat f = (java.text.DecimalFormat) o;
            return f.toPattern() + " " + f.format(-12345.678) + " " + f.getMaximumFractionDigits();
        }
        if (o instanceof MenuShortcut)
            return ((MenuShortcut) o).getKey() + " " + ((MenuShortcut) o).usesShiftModifier();
        if (o instanceof URL)
            return o + " " + ((URL) o).getRef() + " " + ((URL) o).getPort();
        if (o instanceof File)
            return ((File) o).getName() + " in " + new File(((File) o).getParent()).getName();
        return o.toString();
    }

    /** The class the stream names; other implementations write some as their superclass. */
    static String serialName(Object o) {
        return o instanceof InetAddress ? "java.net.InetAddress" : o.getClass().getName();
    }

    static byte[] write(Object o) throws Exception {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        ObjectOutputStream out = new ObjectOutputStream(bytes);
        out.writeObject(o);
        out.close();
        return bytes.toByteArray();
    }

    static Object read(byte[] bytes) throws Exception {
        return new ObjectInputStream(new ByteArrayInputStream(bytes)).readObject();
    }

    static String hex(byte[] b) {
        StringBuffer s = new StringBuffer();
        for (int i = 0; i < b.length; i++) {
            s.append(Character.forDigit((b[i] >> 4) & 0xF, 16));
            s.append(Character.forDigit(b[i] & 0xF, 16));
            if (i % 32 == 31)
                s.append('\n');
        }
        return s.toString();
    }

    public static void main(String[] args) throws Exception {
        Object[] same = sameEverywhere();
        Object[] kept = firstRelease();
        if (args.length == 2 && args[0].equals("write")) {
            ObjectOutputStream out = new ObjectOutputStream(new FileOutputStream(args[1]));
            for (int i = 0; i < same.length; i++)
                out.writeObject(same[i]);
            for (int i = 0; i < kept.length; i++)
                out.writeObject(kept[i]);
            out.close();
            return;
        }
        for (int i = 0; i < same.length; i++) {
            byte[] bytes = write(same[i]);
            System.out.println(serialName(same[i]) + " "
                    + ObjectStreamClass.lookup(same[i].getClass()).getSerialVersionUID());
            System.out.println(hex(bytes));
            System.out.println("  " + describe(read(bytes)));
        }
        Object[] own = ownStreamsOnly();
        for (int k = 0; k < 2; k++) {
            Object[] list = k == 0 ? kept : own;
            for (int i = 0; i < list.length; i++) {
                System.out.println(serialName(list[i]) + " "
                        + ObjectStreamClass.lookup(list[i].getClass()).getSerialVersionUID());
                System.out.println("  " + describe(read(write(list[i]))));
            }
        }
        if (args.length == 1) {
            ObjectInputStream in = new ObjectInputStream(new FileInputStream(args[0]));
            for (int i = 0; i < same.length + kept.length; i++)
                System.out.println("read " + describe(in.readObject()));
        }
    }
}
