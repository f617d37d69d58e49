import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;

// Reflection turned on itself, as hostile code without a security manager may: the natives
// check what the Java side hands them, so forged parameter types, field types or reflection
// objects made without a record get an exception and touch no memory. (A native called through
// Method.invoke raises inside the call, so the program prints the wrapped exception.)
public class ReflectionHostile {
    public static class Target {
        public int[] numbers = {1, 2};
        public Integer boxed = new Integer(4);
        public int plain = 5;

        public int first(int[] values) {
            return values[0];
        }
    }

    static void print(String what, String value) {
        System.out.println(what + ": " + value);
    }

    static String outcome(Throwable t) {
        if (t instanceof java.lang.reflect.InvocationTargetException)
            return outcome(((java.lang.reflect.InvocationTargetException) t).getTargetException());
        return t.getClass().getName();
    }

    public static void main(String[] args) throws Exception {
        Target target = new Target();
        Method first = Target.class.getMethod("first", new Class[] {int[].class});
        Field paramTypes = Method.class.getDeclaredField("paramTypes");
        paramTypes.setAccessible(true);
        paramTypes.set(first, new Class[] {Object.class});
        try {
            print("forged parameter type", "" + first.invoke(target, new Object[] {"text"}));
        } catch (Exception e) {
            print("forged parameter type", outcome(e));
        }
        paramTypes.set(first, new Class[0]);
        try {
            print("forged parameter count", "" + first.invoke(target, new Object[] {new int[] {3}}));
        } catch (Exception e) {
            print("forged parameter count", outcome(e));
        }

        Field numbers = Target.class.getField("numbers");
        Method set0 = Field.class.getDeclaredMethod("set0",
                new Class[] {Object.class, Object.class, Object.class});
        set0.setAccessible(true);
        try {
            set0.invoke(numbers, new Object[] {target, Object.class, "text"});
            print("forged field type", "stored " + target.numbers.getClass().getName());
        } catch (Exception e) {
            print("forged field type", outcome(e) + " " + target.numbers.length);
        }
        Field plain = Target.class.getField("plain");
        try {
            set0.invoke(plain, new Object[] {target, Integer.class, new Integer(9)});
            print("reference into int field", "stored " + target.plain);
        } catch (Exception e) {
            print("reference into int field", outcome(e) + " " + target.plain);
        }
        Method getInt0 = Field.class.getDeclaredMethod("getInt0",
                new Class[] {Object.class, Integer.TYPE});
        getInt0.setAccessible(true);
        try {
            print("int read of a reference field", "" + getInt0.invoke(numbers, new Object[] {target, new Integer(10)}));
        } catch (Exception e) {
            print("int read of a reference field", outcome(e));
        }
        try {
            print("read as a bad type code", "" + getInt0.invoke(plain, new Object[] {target, new Integer(99)}));
        } catch (Exception e) {
            print("read as a bad type code", outcome(e));
        }
        Method setInt0 = Field.class.getDeclaredMethod("setInt0",
                new Class[] {Object.class, Integer.TYPE, Integer.TYPE});
        setInt0.setAccessible(true);
        try {
            setInt0.invoke(plain, new Object[] {target, new Integer(11), new Integer(1)});
            print("write as a long type code", "stored " + target.plain);
        } catch (Exception e) {
            print("write as a long type code", outcome(e) + " " + target.plain);
        }

        Field accessible = Target.class.getField("plain");
        accessible.setAccessible(true);
        try {
            print("accessible read of another class", "" + accessible.get("not a target"));
        } catch (Exception e) {
            print("accessible read of another class", outcome(e));
        }
        try {
            print("accessible read of an array", "" + accessible.get(new int[8]));
        } catch (Exception e) {
            print("accessible read of an array", outcome(e));
        }

        Class[] mirrors = {Field.class, Method.class, Constructor.class, Class.class};
        for (int i = 0; i < mirrors.length; i++) {
            String name = mirrors[i].getName();
            try {
                Constructor c = mirrors[i].getDeclaredConstructors()[0];
                c.setAccessible(true);
                Object made = c.newInstance(new Object[c.getParameterTypes().length]);
                print("new " + name, "made " + (made != null));
            } catch (Exception e) {
                print("new " + name, outcome(e));
            }
        }
    }
}
