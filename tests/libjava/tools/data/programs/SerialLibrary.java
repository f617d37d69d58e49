import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.ObjectInputStream;
import java.io.ObjectOutputStream;
import java.util.Date;
import java.util.Hashtable;
import java.util.Vector;

/**
 * The library's classes in the serialized forms that every Java writes and reads, and the checks
 * that objects register to run once their whole graph is read.
 */
public class SerialLibrary {
    static class Checked implements java.io.Serializable, java.io.ObjectInputValidation {
        int priority;

        Checked(int priority) {
            this.priority = priority;
        }

        private void readObject(ObjectInputStream in)
                throws java.io.IOException, ClassNotFoundException {
            in.defaultReadObject();
            in.registerValidation(this, priority);
            System.out.println("read " + priority);
        }

        public void validateObject() throws java.io.InvalidObjectException {
            System.out.println("validated " + priority);
            if (priority < 0)
                throw new java.io.InvalidObjectException("negative");
        }
    }

    static Object roundTrip(Object obj) throws Exception {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        ObjectOutputStream out = new ObjectOutputStream(bytes);
        out.writeObject(obj);
        out.close();
        return new ObjectInputStream(new ByteArrayInputStream(bytes.toByteArray())).readObject();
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
        Vector vector = new Vector();
        vector.addElement("a");
        vector.addElement(new Integer(2));
        vector.addElement(vector);
        Hashtable table = new Hashtable();
        for (int i = 0; i < 20; i++)
            table.put("k" + i, new Long(i));
        Object[] objects = {new Integer(-5), new Long(6), new Boolean(true), new Character('c'),
            new Double(1.5), new Float(2.5f), new Short((short) 3), new Byte((byte) 4),
            new Date(1000000L), vector, table};
        for (int i = 0; i < objects.length; i++) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            ObjectOutputStream out = new ObjectOutputStream(bytes);
            out.writeObject(objects[i]);
            out.close();
            System.out.println(objects[i].getClass().getName());
            System.out.println(hex(bytes.toByteArray()));
            Object back = new ObjectInputStream(new ByteArrayInputStream(bytes.toByteArray()))
                    .readObject();
            if (back instanceof Vector) {
                Vector v = (Vector) back;
                System.out.println("  " + v.size() + " " + v.elementAt(0) + " " + v.elementAt(1)
                        + " holds itself " + (v.elementAt(2) == v));
            } else if (back instanceof Hashtable) {
                Hashtable h = (Hashtable) back;
                System.out.println("  " + h.size() + " " + h.get("k7") + " " + h.get("k19"));
            } else if (back instanceof Date) {
                System.out.println("  " + ((Date) back).getTime());
            } else {
                System.out.println("  " + back + " equal " + back.equals(objects[i]));
            }
        }
        roundTrip(new Checked[] {new Checked(1), new Checked(5), new Checked(3)});
        try {
            roundTrip(new Object[] {new Checked(2), new Checked(-1)});
        } catch (java.io.InvalidObjectException e) {
            System.out.println("refused: " + e.getMessage());
        }
        try {
            ObjectInputStream idle = new ObjectInputStream(new ByteArrayInputStream(
                    new byte[] {(byte) 0xac, (byte) 0xed, 0, 5}));
            idle.registerValidation(new Checked(0), 0);
        } catch (java.io.NotActiveException e) {
            System.out.println("no validation outside readObject");
        }
    }
}
