import java.lang.reflect.Method;

// Where this virtual machine's reflection follows its own rules rather than a later Java's: a
// class's public methods leave out the static methods of its superclasses.
public class ReflectionRules {
    public static class Base {
        public static void helper() {
        }
    }

    public static class Derived extends Base {
    }

    static void print(String what, String value) {
        System.out.println(what + ": " + value);
    }

    public static void main(String[] args) throws Exception {
        boolean inherited = false;
        Method[] methods = Derived.class.getMethods();
        for (int i = 0; i < methods.length; i++)
            inherited |= methods[i].getName().equals("helper");
        print("superclass static method listed", "" + inherited);
        print("own static method listed", "" + (Base.class.getMethod("helper", new Class[0]) != null));
    }
}
