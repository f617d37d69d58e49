import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataOutputStream;
import java.io.Externalizable;
import java.io.IOException;
import java.io.ObjectInput;
import java.io.ObjectInputStream;
import java.io.ObjectOutput;
import java.io.ObjectOutputStream;
import java.io.ObjectStreamClass;
import java.io.Serializable;
import java.util.Vector;

/**
 * Streams that lie: forged field types and values, bad type codes and handles, wrong versions,
 * and a good stream cut at every byte. Each must fail with the exception the format gives.
 */
public class SerialHostile {
    static class Holder implements Serializable {
        int count;
        String name;
    }

    static class Custom implements Serializable {
        int a = 5;
        transient String more;

        private void writeObject(ObjectOutputStream out) throws IOException {
            out.defaultWriteObject();
            out.writeUTF("more data");
            out.writeObject(new long[] {1, 2});
        }

        private void readObject(ObjectInputStream in) throws IOException, ClassNotFoundException {
            in.defaultReadObject();
            more = in.readUTF();
            in.readObject();
        }
    }

    public static class Ext implements Externalizable {
        int v;

        public Ext() {
        }

        public void writeExternal(ObjectOutput out) throws IOException {
            out.writeInt(v);
            out.writeObject("ext");
        }

        public void readExternal(ObjectInput in) throws IOException, ClassNotFoundException {
            v = in.readInt();
            in.readObject();
        }
    }

    static final long HOLDER_UID = ObjectStreamClass.lookup(Holder.class).getSerialVersionUID();

    /** A stream of one Holder whose description and values the caller writes. */
    static class Forger {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(bytes);

        Forger() throws IOException {
            out.writeShort(0xaced);
            out.writeShort(5);
        }

        Forger holderDesc(long uid, int fields) throws IOException {
            out.writeByte(0x73);
            out.writeByte(0x72);
            out.writeUTF("SerialHostile$Holder");
            out.writeLong(uid);
            out.writeByte(0x02);
            out.writeShort(fields);
            return this;
        }

        Forger field(char type, String name, String typeString) throws IOException {
            out.writeByte(type);
            out.writeUTF(name);
            if (typeString != null) {
                out.writeByte(0x74);
                out.writeUTF(typeString);
            }
            return this;
        }

        Forger endDesc() throws IOException {
            out.writeByte(0x78);
            out.writeByte(0x70);
            return this;
        }

        Forger bytes(int[] b) throws IOException {
            for (int i = 0; i < b.length; i++)
                out.writeByte(b[i]);
            return this;
        }

        byte[] done() {
            return bytes.toByteArray();
        }
    }

    static String outcome(byte[] stream) {
        try {
            ObjectInputStream in = new ObjectInputStream(new ByteArrayInputStream(stream));
            Object obj = in.readObject();
            if (obj instanceof Holder)
                return "read Holder " + ((Holder) obj).count + " " + ((Holder) obj).name;
            return "read " + (obj == null ? "null" : obj.getClass().getName());
        } catch (Throwable e) {
            return e.getClass().getName();
        }
    }

    static void show(String what, byte[] stream) {
        System.out.println(what + ": " + outcome(stream));
    }

    public static void main(String[] args) throws Exception {
        show("a good Holder", new Forger().holderDesc(HOLDER_UID, 2).field('I', "count", null)
                .field('L', "name", "Ljava/lang/String;").endDesc()
                .bytes(new int[] {0, 0, 0, 9, 0x74, 0, 2, 'h', 'i'}).done());
        show("an int field forged as a reference", new Forger().holderDesc(HOLDER_UID, 2)
                .field('L', "count", "Ljava/lang/Object;").field('L', "name", "Ljava/lang/String;")
                .endDesc().bytes(new int[] {0x70, 0x70}).done());
        show("a reference field forged as an int", new Forger().holderDesc(HOLDER_UID, 2)
                .field('I', "count", null).field('I', "name", null).endDesc()
                .bytes(new int[] {0, 0, 0, 1, 0, 0, 0x10, 0}).done());
        show("a String field given an int array", new Forger().holderDesc(HOLDER_UID, 2)
                .field('I', "count", null).field('L', "name", "Ljava/lang/String;").endDesc()
                .bytes(new int[] {0, 0, 0, 1, 0x75, 0x72, 0, 2, '[', 'I', 0x4d, 0xba, 0x60, 0x26,
                    0x76, 0xea, 0xb2, 0xa5, 2, 0, 0, 0x78, 0x70, 0, 0, 0, 1, 0x12, 0x34, 0x56,
                    0x78}).done());
        show("a String field given its class description", new Forger().holderDesc(HOLDER_UID, 2)
                .field('I', "count", null).field('L', "name", "Ljava/lang/String;").endDesc()
                .bytes(new int[] {0, 0, 0, 1, 0x71, 0, 0x7e, 0, 0}).done());
        show("a field of type character Q", new Forger().holderDesc(HOLDER_UID, 1)
                .field('Q', "count", null).endDesc().bytes(new int[] {0, 0, 0, 1}).done());
        show("a field the class lacks", new Forger().holderDesc(HOLDER_UID, 2)
                .field('J', "gone", null).field('I', "count", null).endDesc()
                .bytes(new int[] {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 3}).done());
        show("another serialVersionUID", new Forger().holderDesc(HOLDER_UID + 1, 1)
                .field('I', "count", null).endDesc().bytes(new int[] {0, 0, 0, 1}).done());
        show("a handle never given", new Forger().holderDesc(HOLDER_UID, 2)
                .field('I', "count", null).field('L', "name", "Ljava/lang/String;").endDesc()
                .bytes(new int[] {0, 0, 0, 1, 0x71, 0, 0x7e, 0, 0x40}).done());
        show("a type code of 0", new Forger().bytes(new int[] {0}).done());
        show("block data where an object belongs", new Forger().holderDesc(HOLDER_UID, 1)
                .field('I', "count", null).endDesc().bytes(new int[] {0x77, 1, 0}).done());
        show("an unknown class", new Forger().bytes(new int[] {0x73, 0x72, 0, 3, 'N', 'o', 'x',
            0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0x78, 0x70}).done());
        show("an object of a class that is not serializable", new Forger().bytes(new int[] {0x73,
            0x72, 0, 16, 'j', 'a', 'v', 'a', '.', 'l', 'a', 'n', 'g', '.', 'O', 'b', 'j', 'e', 'c',
            't', 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0x78, 0x70}).done());
        show("an array of negative length", new Forger().bytes(new int[] {0x75, 0x72, 0, 2, '[',
            'I', 0x4d, 0xba, 0x60, 0x26, 0x76, 0xea, 0xb2, 0xa5, 2, 0, 0, 0x78, 0x70, 0xff, 0xff,
            0xff, 0xff}).done());
        show("a bad stream header", new byte[] {(byte) 0xac, (byte) 0xed, 0, 4});

        // A good stream cut at every byte: every cut fails, and none in a new way.
        Holder h = new Holder();
        h.count = 3;
        h.name = "three";
        Vector graph = new Vector();
        graph.addElement(h);
        Object[] all = {h, new Custom(), new Ext(), new int[] {1, 2}, "text", h, new Custom()};
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        ObjectOutputStream out = new ObjectOutputStream(bytes);
        out.writeObject(all);
        out.close();
        byte[] whole = bytes.toByteArray();
        System.out.println("whole stream of " + whole.length + ": " + outcome(whole));
        Vector kinds = new Vector();
        Vector counts = new Vector();
        for (int cut = 0; cut < whole.length; cut++) {
            byte[] part = new byte[cut];
            System.arraycopy(whole, 0, part, 0, cut);
            String result = outcome(part);
            int at = kinds.indexOf(result);
            if (at < 0) {
                kinds.addElement(result);
                counts.addElement(new int[1]);
                at = kinds.size() - 1;
            }
            ((int[]) counts.elementAt(at))[0]++;
        }
        for (int i = 0; i < kinds.size(); i++)
            System.out.println("cut: " + kinds.elementAt(i) + " " + ((int[]) counts.elementAt(i))[0]);

        // The first streams wrote externalizable data straight, without blocks or an end marker.
        if (args.length > 0) {
            java.io.FileInputStream file = new java.io.FileInputStream(args[0]);
            Object[] old = (Object[]) new ObjectInputStream(file).readObject();
            file.close();
            System.out.println("first-version stream: Ext " + ((Ext) old[0]).v + ", then " + old[1]);
        }
    }
}
