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
    /** The source of an item event, which the event does not write. */
    static class Items implements java.awt.ItemSelectable {
        public Object[] getSelectedObjects() {
            return null;
        }

        public void addItemListener(java.awt.event.ItemListener l) {
        }

        public void removeItemListener(java.awt.event.ItemListener l) {
        }
    }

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
            new RuntimePermission("exitVM"), new java.security.AllPermission(),
            new java.awt.event.ItemEvent(new Items(), java.awt.event.ItemEvent.ITEM_STATE_CHANGED,
                    "item", java.awt.event.ItemEvent.SELECTED),
            new java.awt.event.TextEvent("text", java.awt.event.TextEvent.TEXT_VALUE_CHANGED)};
    }

    /** Objects whose form later releases changed, kept here in the first release's. */
    static Object[] firstRelease() throws Exception {
        return new Object[] {new URL("http", "example.com", 8080, "/a/b.html#part"),
            Locale.JAPAN, new Color(10, 20, 30),
            new java.security.CodeSource(new URL("file:/tmp/"), null),
            new java.util.SimpleTimeZone(3600000, "Here"),
            new java.text.ChoiceFormat("0#none|1#one|1<many"),
            new java.text.MessageFormat("{1} has {0,choice,0#no|1#one|1<many} files{2}"),
            new File("folder" + File.separator + "name.txt")};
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

    /**
     * Every public serializable class of the library, whose serialVersionUID must be the
     * published one. SecureRandom is missing: it keeps its generator's state in a form of its
     * own.
     */
    static final String[] SERIALIZABLE = {
        "java.applet.Applet", "java.awt.AWTError", "java.awt.AWTEvent",
        "java.awt.AWTException", "java.awt.BorderLayout", "java.awt.Button", "java.awt.Canvas",
        "java.awt.CardLayout", "java.awt.Checkbox", "java.awt.CheckboxGroup",
        "java.awt.CheckboxMenuItem", "java.awt.Choice", "java.awt.Color", "java.awt.Component",
        "java.awt.Container", "java.awt.Cursor", "java.awt.Dialog", "java.awt.Dimension",
        "java.awt.Event", "java.awt.FileDialog", "java.awt.FlowLayout", "java.awt.Font",
        "java.awt.FontMetrics", "java.awt.Frame", "java.awt.GridBagConstraints",
        "java.awt.GridBagLayout", "java.awt.GridLayout",
        "java.awt.IllegalComponentStateException", "java.awt.Insets", "java.awt.Label",
        "java.awt.List", "java.awt.MediaTracker", "java.awt.Menu", "java.awt.MenuBar",
        "java.awt.MenuComponent", "java.awt.MenuItem", "java.awt.MenuShortcut",
        "java.awt.Panel", "java.awt.Point", "java.awt.Polygon", "java.awt.PopupMenu",
        "java.awt.Rectangle", "java.awt.ScrollPane", "java.awt.Scrollbar",
        "java.awt.SystemColor", "java.awt.TextArea", "java.awt.TextComponent",
        "java.awt.TextField", "java.awt.Window",
        "java.awt.datatransfer.UnsupportedFlavorException", "java.awt.event.ActionEvent",
        "java.awt.event.AdjustmentEvent", "java.awt.event.ComponentEvent",
        "java.awt.event.ContainerEvent", "java.awt.event.FocusEvent",
        "java.awt.event.InputEvent", "java.awt.event.ItemEvent", "java.awt.event.KeyEvent",
        "java.awt.event.MouseEvent", "java.awt.event.PaintEvent", "java.awt.event.TextEvent",
        "java.awt.event.WindowEvent", "java.io.CharConversionException",
        "java.io.EOFException", "java.io.File", "java.io.FileNotFoundException",
        "java.io.FilePermission", "java.io.IOException", "java.io.InterruptedIOException",
        "java.io.InvalidClassException", "java.io.InvalidObjectException",
        "java.io.NotActiveException", "java.io.NotSerializableException",
        "java.io.ObjectStreamClass", "java.io.ObjectStreamException",
        "java.io.OptionalDataException", "java.io.StreamCorruptedException",
        "java.io.SyncFailedException", "java.io.UTFDataFormatException",
        "java.io.UnsupportedEncodingException", "java.io.WriteAbortedException",
        "java.lang.AbstractMethodError", "java.lang.ArithmeticException",
        "java.lang.ArrayIndexOutOfBoundsException", "java.lang.ArrayStoreException",
        "java.lang.Boolean", "java.lang.Byte", "java.lang.Character", "java.lang.Class",
        "java.lang.ClassCastException", "java.lang.ClassCircularityError",
        "java.lang.ClassFormatError", "java.lang.ClassNotFoundException",
        "java.lang.CloneNotSupportedException", "java.lang.Double", "java.lang.Error",
        "java.lang.Exception", "java.lang.ExceptionInInitializerError", "java.lang.Float",
        "java.lang.IllegalAccessError", "java.lang.IllegalAccessException",
        "java.lang.IllegalArgumentException", "java.lang.IllegalMonitorStateException",
        "java.lang.IllegalStateException", "java.lang.IllegalThreadStateException",
        "java.lang.IncompatibleClassChangeError", "java.lang.IndexOutOfBoundsException",
        "java.lang.InstantiationError", "java.lang.InstantiationException",
        "java.lang.Integer", "java.lang.InternalError", "java.lang.InterruptedException",
        "java.lang.LinkageError", "java.lang.Long", "java.lang.NegativeArraySizeException",
        "java.lang.NoClassDefFoundError", "java.lang.NoSuchFieldError",
        "java.lang.NoSuchFieldException", "java.lang.NoSuchMethodError",
        "java.lang.NoSuchMethodException", "java.lang.NullPointerException",
        "java.lang.Number", "java.lang.NumberFormatException", "java.lang.OutOfMemoryError",
        "java.lang.RuntimeException", "java.lang.RuntimePermission",
        "java.lang.SecurityException", "java.lang.Short", "java.lang.StackOverflowError",
        "java.lang.String", "java.lang.StringBuffer",
        "java.lang.StringIndexOutOfBoundsException", "java.lang.ThreadDeath",
        "java.lang.Throwable", "java.lang.UnknownError", "java.lang.UnsatisfiedLinkError",
        "java.lang.UnsupportedOperationException", "java.lang.VerifyError",
        "java.lang.VirtualMachineError", "java.lang.reflect.InvocationTargetException",
        "java.lang.reflect.ReflectPermission", "java.net.BindException",
        "java.net.ConnectException", "java.net.InetAddress", "java.net.MalformedURLException",
        "java.net.NoRouteToHostException", "java.net.ProtocolException",
        "java.net.SocketException", "java.net.SocketPermission", "java.net.URL",
        "java.net.UnknownHostException", "java.net.UnknownServiceException",
        "java.security.AccessControlException", "java.security.AllPermission",
        "java.security.BasicPermission", "java.security.CodeSource",
        "java.security.DigestException", "java.security.GeneralSecurityException",
        "java.security.NoSuchAlgorithmException", "java.security.NoSuchProviderException",
        "java.security.Permission", "java.security.PermissionCollection",
        "java.security.Permissions", "java.security.PrivilegedActionException",
        "java.security.Provider", "java.security.SecurityPermission",
        "java.security.cert.Certificate", "java.security.cert.CertificateEncodingException",
        "java.security.cert.CertificateException", "java.text.ChoiceFormat",
        "java.text.DateFormat", "java.text.DateFormatSymbols", "java.text.DecimalFormat",
        "java.text.DecimalFormatSymbols", "java.text.Format", "java.text.MessageFormat",
        "java.text.NumberFormat", "java.text.ParseException", "java.text.SimpleDateFormat",
        "java.util.BitSet", "java.util.Calendar", "java.util.Date",
        "java.util.EmptyStackException", "java.util.EventObject",
        "java.util.GregorianCalendar", "java.util.Hashtable", "java.util.Locale",
        "java.util.MissingResourceException", "java.util.NoSuchElementException",
        "java.util.Properties", "java.util.PropertyPermission", "java.util.Random",
        "java.util.SimpleTimeZone", "java.util.Stack", "java.util.TimeZone",
        "java.util.TooManyListenersException", "java.util.Vector",
        "java.util.zip.DataFormatException", "java.util.zip.ZipException",
    };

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
        if (o instanceof java.awt.event.ItemEvent) {
            java.awt.event.ItemEvent e = (java.awt.event.ItemEvent) o;
            return e.getID() + " " + e.getItem() + " " + e.getStateChange();
        }
        if (o instanceof java.awt.AWTEvent)
            return "id " + ((java.awt.AWTEvent) o).getID();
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
                    + "-" + c.get(java.util.Calendar.DATE) + " "
                    + c.get(java.util.Calendar.HOUR_OF_DAY);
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
        if (o instanceof java.text.MessageFormat) {
            java.text.MessageFormat f = (java.text.MessageFormat) o;
            return f.toPattern() + " " + f.format(new Object[] {new Double(2.25), "a", "!"});
        }
        if (o instanceof java.text.ChoiceFormat)
            return ((java.text.ChoiceFormat) o).toPattern() + " "
                    + ((java.text.ChoiceFormat) o).format(5);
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
        for (int i = 0; i < SERIALIZABLE.length; i++) {
            Class c = Class.forName(SERIALIZABLE[i]);
            System.out.println(
                    c.getName() + " " + ObjectStreamClass.lookup(c).getSerialVersionUID());
        }
        if (args.length == 1) {
            ObjectInputStream in = new ObjectInputStream(new FileInputStream(args[0]));
            for (int i = 0; i < same.length + kept.length; i++)
                System.out.println("read " + describe(in.readObject()));
        }
    }
}
