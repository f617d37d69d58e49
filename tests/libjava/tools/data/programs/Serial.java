import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.Externalizable;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.ObjectInput;
import java.io.ObjectInputStream;
import java.io.ObjectOutput;
import java.io.ObjectOutputStream;
import java.io.ObjectStreamClass;
import java.io.Serializable;

/**
 * A graph with cycles, shared objects, arrays, a class with its own writeObject, an
 * externalizable class and a non-serializable superclass: the bytes written, the graph read
 * back, and the graph read from a stream that another implementation wrote (the argument).
 */
public class Serial {
    static class Node implements Serializable {
        int id;
        String label;
        Node next;
        Node[] peers;
        transient int scratch = 7;
        static int made;
        double weight;
        long stamp;
        boolean flag;
        char letter;
        byte small;
        short medium;
        float ratio;

        Node(int id, String label) {
            this.id = id;
            this.label = label;
            made++;
        }

        public String toString() {
            return "Node" + id + "(" + label + " w=" + weight + " t=" + stamp + " " + flag + " "
                    + Integer.toHexString(letter) + " " + small + " " + medium + " " + ratio + " scratch=" + scratch
                    + " next=" + (next == null ? "null" : "Node" + next.id) + ")";
        }
    }

    static class Leaf extends Node {
        String extra;
        Object anything;

        Leaf(int id, String extra) {
            super(id, "leaf");
            this.extra = extra;
        }
    }

    static class Special implements Serializable {
        private int a;
        private transient String hidden;
        private transient int[] tail;

        Special(int a, String hidden) {
            this.a = a;
            this.hidden = hidden;
        }

        private void writeObject(ObjectOutputStream out) throws IOException {
            out.defaultWriteObject();
            out.writeInt(a * 2);
            out.writeUTF(hidden);
            out.writeObject(new int[] {1, 2, 3});
        }

        private void readObject(ObjectInputStream in) throws IOException, ClassNotFoundException {
            in.defaultReadObject();
            int doubled = in.readInt();
            hidden = in.readUTF() + (doubled == a * 2 ? " (checked)" : " (wrong)");
            tail = (int[]) in.readObject();
        }

        public String toString() {
            return "Special(" + a + " " + hidden + " tail=" + tail.length + ")";
        }
    }

    public static class Point implements Externalizable {
        int x;
        int y;
        String note;

        public Point() {
        }

        Point(int x, int y) {
            this.x = x;
            this.y = y;
            note = "made";
        }

        public void writeExternal(ObjectOutput out) throws IOException {
            out.writeInt(x);
            out.writeInt(y);
            out.writeObject("pt");
        }

        public void readExternal(ObjectInput in) throws IOException, ClassNotFoundException {
            x = in.readInt();
            y = in.readInt();
            note = (String) in.readObject();
        }

        public String toString() {
            return "Point(" + x + "," + y + " " + note + ")";
        }
    }

    static class Base {
        int baseValue;

        Base() {
            baseValue = 42;
        }
    }

    static class Derived extends Base implements Serializable {
        int own;

        Derived(int own) {
            this.own = own;
            baseValue = -1;
        }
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

    static String codes(String s) {
        StringBuffer b = new StringBuffer();
        for (int i = 0; i < s.length(); i++)
            b.append(s.charAt(i) < 0x80 ? String.valueOf(s.charAt(i)) : "\\u" + Integer.toHexString(s.charAt(i)));
        return b.toString();
    }

    static byte[] write() throws IOException {
        Node a = new Node(1, "first");
        Node b = new Node(2, "second");
        a.next = b;
        b.next = a;
        a.peers = new Node[] {a, b, null};
        b.peers = a.peers;
        a.weight = 2.5;
        a.stamp = -1234567890123L;
        a.flag = true;
        a.letter = '\u00e9';
        a.small = -3;
        a.medium = 30000;
        a.ratio = 0.1f;
        b.label = a.label;
        Leaf leaf = new Leaf(3, "extra \u65e5\u672c");
        leaf.next = a;
        leaf.anything = new Integer(77);
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        ObjectOutputStream out = new ObjectOutputStream(bytes);
        out.writeObject(a);
        out.writeInt(12345);
        out.writeUTF("between");
        out.writeObject(leaf);
        out.writeObject(new Special(21, "secret"));
        out.writeObject(new Point(3, -4));
        out.writeObject(new Derived(9));
        out.writeObject(new int[][] {{1, 2}, {3}, null});
        out.writeObject(new Object[] {"shared", a.label, new char[] {'x', 'y'}, new double[] {1e300}});
        out.writeObject(Node.class);
        out.writeObject(new String[] {"a", "b"});
        out.writeObject(new long[] {Long.MIN_VALUE, 0, Long.MAX_VALUE});
        out.writeObject(new boolean[] {true, false});
        out.flush();
        return bytes.toByteArray();
    }

    static void read(String title, byte[] stream) throws Exception {
        System.out.println(title);
        ObjectInputStream in = new ObjectInputStream(new ByteArrayInputStream(stream));
        Node a = (Node) in.readObject();
        System.out.println("  " + a + " " + a.next);
        System.out.println("  cycle " + (a.next.next == a) + " shared peers " + (a.peers == a.next.peers)
                + " peers " + (a.peers[0] == a) + " " + (a.peers[1] == a.next) + " " + a.peers[2]
                + " shared label " + (a.label == a.next.label));
        System.out.println("  block data " + in.readInt() + " " + in.readUTF());
        Leaf leaf = (Leaf) in.readObject();
        System.out.println("  " + leaf + " " + codes(leaf.extra) + " " + leaf.anything + " back "
                + (leaf.next == a));
        System.out.println("  " + in.readObject());
        System.out.println("  " + in.readObject());
        Derived d = (Derived) in.readObject();
        System.out.println("  Derived own " + d.own + " base " + d.baseValue);
        int[][] grid = (int[][]) in.readObject();
        System.out.println("  grid " + grid.length + " " + grid[0][1] + " " + grid[1][0] + " " + grid[2]);
        Object[] mixed = (Object[]) in.readObject();
        System.out.println("  mixed " + mixed[0] + " " + mixed[1] + " " + (mixed[1] == a.label) + " "
                + new String((char[]) mixed[2]) + " " + ((double[]) mixed[3])[0]);
        System.out.println("  class " + (in.readObject() == Node.class));
        String[] strings = (String[]) in.readObject();
        System.out.println("  strings " + strings[0] + strings[1]);
        long[] longs = (long[]) in.readObject();
        System.out.println("  longs " + longs[0] + " " + longs[1] + " " + longs[2]);
        boolean[] bools = (boolean[]) in.readObject();
        System.out.println("  booleans " + bools[0] + " " + bools[1]);
        try {
            in.readObject();
        } catch (java.io.EOFException e) {
            System.out.println("  then the end");
        }
    }

    public static void main(String[] args) throws Exception {
        String[] names = {"Serial$Node", "Serial$Leaf", "Serial$Special", "Serial$Point",
            "Serial$Derived", "[I", "[[I", "[LSerial$Node;", "[Ljava.lang.Object;", "java.lang.Integer",
            "java.lang.Number"};
        for (int i = 0; i < names.length; i++) {
            ObjectStreamClass desc = ObjectStreamClass.lookup(Class.forName(names[i]));
            System.out.println(desc.getName() + " " + desc.getSerialVersionUID());
        }
        System.out.println("not serializable " + ObjectStreamClass.lookup(Base.class));
        byte[] stream = write();
        System.out.println(stream.length + " bytes");
        System.out.println(hex(stream));
        read("read back", stream);
        if (args.length > 0) {
            FileInputStream file = new FileInputStream(args[0]);
            byte[] other = new byte[file.available()];
            int n = 0;
            while (n < other.length) {
                int got = file.read(other, n, other.length - n);
                if (got < 0)
                    break;
                n += got;
            }
            file.close();
            read("read from the file", other);
        }
    }
}
