import java.lang.reflect.Field;
import java.lang.reflect.Method;

// Where this virtual machine's reflection follows its own rules rather than a later Java's: a
// null for a primitive parameter or field is a NullPointerException, and a class's public
// methods leave out the static methods of its superclasses.
public class ReflectionRules {
    public static class Base {
        public static void helper() {
        }
    }

    public static class Derived extends Base {
        public int count;

        public void take(int n) {
            count = n;
        }
    }

    static void print(String what, String value) {
        System.out.println(what + ": " + value);
    }

    public static void main(String[] args) throws Exception {
        Derived d = new Derived();
        try {
            Derived.class.getMethod("take", new Class[] {Integer.TYPE}).invoke(d, new Object[] {null});
            print("null for int parameter", "called");
        } catch (Exception e) {
            print("null for int parameter", e.getClass().getName());
        }
        try {
            Derived.class.getField("count").set(d, null);
            print("null into int field", "stored");
        } catch (Exception e) {
            print("null into int field", e.getClass().getName());
        }
        boolean inherited = false;
        Method[] methods = Derived.class.getMethods();
        for (int i = 0; i < methods.length; i++)
            inherited |= methods[i].getName().equals("helper");
        print("superclass static method listed", "" + inherited);
        print("own static method listed", "" + (Base.class.getMethod("helper", new Class[0]) != null));
    }
}
