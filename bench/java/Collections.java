// Hashtable and Vector work: tables that grow from their default size, lookups that hit and miss,
// removals, enumerations, and vectors that grow, are searched and shrink.
import java.util.Enumeration;
import java.util.Hashtable;
import java.util.Vector;

public class Collections {
    public static void main(String[] args) {
        long total = 0;
        for (int round = 0; round < 30; round++) {
            Hashtable table = new Hashtable();
            for (int i = 0; i < 5000; i++)
                table.put(new Integer(i * 7 + round), "v" + i);
            for (int i = 0; i < 10000; i++) {
                Object value = table.get(new Integer(i * 7 + round));
                if (value != null)
                    total += ((String) value).length();
            }
            for (int i = 0; i < 5000; i += 3)
                table.remove(new Integer(i * 7 + round));
            for (Enumeration e = table.keys(); e.hasMoreElements();)
                total += ((Integer) e.nextElement()).intValue() & 0xF;

            Vector vector = new Vector();
            for (int i = 0; i < 5000; i++)
                vector.addElement(new Integer(i));
            for (int i = 0; i < vector.size(); i++)
                total += ((Integer) vector.elementAt(i)).intValue() & 0x3;
            total += vector.indexOf(new Integer(4000)) + (vector.contains(new Integer(-1)) ? 1 : 0);
            while (vector.size() > 2500)
                vector.removeElementAt(vector.size() - 1);
            vector.insertElementAt("first", 0);
            for (Enumeration e = vector.elements(); e.hasMoreElements();)
                total += e.nextElement().hashCode() & 0x1;
        }
        System.out.println(total);
    }
}
