import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

// Reflection over a small class: members, field reads and writes with widening, calls with
// unwrapping and wrapping, constructors and arrays, and the errors of each.
public class Reflection {
    public interface Named {
        int LIMIT = 7;
        String name();
    }

    public static class Base implements Named {
        public int counter = 3;
        protected long total;
        public String name() {
            return "base";
        }
        public static String kind() {
            return "static";
        }
    }

    public static class Sample extends Base {
        public short small = -5;
        public final int fixed = 1;
        public double ratio = 0.5;
        public char letter = 'q';
        public String label = "text";
        private int hidden = 42;
        public static int shared = 9;

        public Sample() {
        }

        public Sample(int counter, String label) {
            this.counter = counter;
            this.label = label;
        }

        public String name() {
            return "sample";
        }

        public long widen(long value, double scale) {
            return (long) (value * scale);
        }

        public void fail(String why) throws java.io.IOException {
            throw new java.io.IOException(why);
        }

        private int secret() {
            return hidden;
        }
    }

    public static abstract class Shape {
        public Shape() {
        }
    }

    static void print(String what, Object value) {
        System.out.println(what + ": " + value);
    }

    static String thrown(Throwable t) {
        return t.getClass().getName();
    }

    interface Action {
        Object run() throws Exception;
    }

    static void attempt(String what, Action action) {
        try {
            print(what, action.run());
        } catch (InvocationTargetException e) {
            print(what, thrown(e) + " of " + thrown(e.getTargetException()) + " "
                    + e.getTargetException().getMessage());
        } catch (Exception e) {
            print(what, thrown(e));
        }
    }

    static String names(Field[] fields) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < fields.length; i++)
            sb.append(i == 0 ? "" : ",").append(fields[i].getName());
        return sb.toString();
    }

    static String sortedMethods(Method[] methods) {
        String[] names = new String[methods.length];
        for (int i = 0; i < methods.length; i++)
            names[i] = methods[i].getDeclaringClass().getName().replace('$', '.') + "." + methods[i].getName();
        for (int i = 1; i < names.length; i++)
            for (int j = i; j > 0 && names[j].compareTo(names[j - 1]) < 0; j--) {
                String t = names[j];
                names[j] = names[j - 1];
                names[j - 1] = t;
            }
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < names.length; i++)
            sb.append(i == 0 ? "" : ",").append(names[i]);
        return sb.toString();
    }

    public static void main(String[] args) throws Exception {
        final Class c = Sample.class;
        final Sample s = new Sample();
        print("declared fields", names(c.getDeclaredFields()));
        print("public fields", names(c.getFields()));
        print("field from interface", c.getField("LIMIT").get(null));
        print("field from superclass", c.getField("counter").getDeclaringClass().getName());
        attempt("private by getField", new Action() {
            public Object run() throws Exception { return c.getField("hidden"); }
        });
        print("declared private", c.getDeclaredField("hidden").getName());
        print("declared methods", sortedMethods(c.getDeclaredMethods()));
        Method[] pub = Base.class.getMethods();
        boolean hasKind = false, hasWait = false, hasSecret = false;
        for (int i = 0; i < pub.length; i++) {
            hasKind |= pub[i].getName().equals("kind");
            hasWait |= pub[i].getName().equals("wait");
            hasSecret |= pub[i].getName().equals("secret");
        }
        print("public methods kind wait secret", hasKind + " " + hasWait + " " + hasSecret);
        print("interface methods", sortedMethods(Named.class.getMethods()));
        print("constructors", c.getConstructors().length + " " + c.getDeclaredConstructors().length);
        print("interface constructors", "" + Named.class.getConstructors().length);
        print("modifiers", Modifier.toString(c.getField("fixed").getModifiers()) + " / "
                + Modifier.toString(c.getDeclaredMethod("secret", new Class[0]).getModifiers()));
        print("field toString", c.getField("small"));
        print("method toString", c.getMethod("fail", new Class[] {String.class}));

        // Reads with widening.
        final Field small = c.getField("small");
        print("getInt of short", new Integer(small.getInt(s)));
        print("getDouble of short", new Double(small.getDouble(s)));
        print("get of short", small.get(s));
        print("getInt of char", new Integer(c.getField("letter").getInt(s)));
        attempt("getShort of int", new Action() {
            public Object run() throws Exception { return new Short(c.getField("counter").getShort(s)); }
        });
        attempt("getChar of short", new Action() {
            public Object run() throws Exception { return new Character(small.getChar(s)); }
        });
        attempt("getInt of String", new Action() {
            public Object run() throws Exception { return new Integer(c.getField("label").getInt(s)); }
        });
        attempt("get with null object", new Action() {
            public Object run() throws Exception { return small.get(null); }
        });
        attempt("get on another class", new Action() {
            public Object run() throws Exception { return small.get("not a sample"); }
        });
        print("static get", c.getField("shared").get(null));

        // Writes with widening.
        Field ratio = c.getField("ratio");
        ratio.setInt(s, 3);
        print("setInt into double", new Double(s.ratio));
        ratio.set(s, new Float(1.5f));
        print("set Float into double", new Double(s.ratio));
        small.setByte(s, (byte) -2);
        print("setByte into short", new Short(s.small));
        Base.class.getDeclaredField("total").setInt(s, -7);
        print("setInt into long", new Long(s.total));
        attempt("setInt into short", new Action() {
            public Object run() throws Exception { small.setInt(s, 5); return "stored"; }
        });
        attempt("setLong into double via set", new Action() {
            public Object run() throws Exception { c.getField("counter").set(s, new Long(5)); return "stored"; }
        });
        attempt("set final", new Action() {
            public Object run() throws Exception { c.getField("fixed").setInt(s, 5); return "stored"; }
        });
        attempt("set String into String", new Action() {
            public Object run() throws Exception { c.getField("label").set(s, "new"); return s.label; }
        });
        attempt("set Integer into String", new Action() {
            public Object run() throws Exception { c.getField("label").set(s, new Integer(1)); return "stored"; }
        });
        attempt("set null into int with null object", new Action() {
            public Object run() throws Exception { c.getField("counter").set(null, null); return "stored"; }
        });
        attempt("set String into int with null object", new Action() {
            public Object run() throws Exception { c.getField("counter").set(null, "text"); return "stored"; }
        });
        final Field hidden = c.getDeclaredField("hidden");
        hidden.setAccessible(true);
        hidden.setInt(s, 43);
        print("private after setAccessible", hidden.get(s));
        final Field fixed = c.getField("fixed");
        fixed.setAccessible(true);
        attempt("accessible double into long field", new Action() {
            public Object run() throws Exception { c.getField("counter").setDouble(s, 1e30); return "stored"; }
        });
        attempt("accessible get with null object", new Action() {
            public Object run() throws Exception { return hidden.get(null); }
        });

        // Calls.
        Method widen = c.getMethod("widen", new Class[] {Long.TYPE, Double.TYPE});
        print("invoke with Integer for long", widen.invoke(s, new Object[] {new Integer(-6), new Double(2.5)}));
        print("invoke with Byte and Float", widen.invoke(s, new Object[] {new Byte((byte) 4), new Float(0.5f)}));
        final Method name = Named.class.getMethod("name", new Class[0]);
        print("interface invoke", name.invoke(s, null));
        print("virtual invoke through Base", Base.class.getMethod("name", new Class[0]).invoke(s, new Object[0]));
        print("static invoke", Base.class.getMethod("kind", new Class[0]).invoke(null, null));
        print("invoke on array", Object.class.getMethod("getClass", new Class[0]).invoke(new int[2], null));
        final Method fail = c.getMethod("fail", new Class[] {String.class});
        attempt("throwing method", new Action() {
            public Object run() throws Exception { return fail.invoke(s, new Object[] {"broken"}); }
        });
        attempt("null argument array", new Action() {
            public Object run() throws Exception { return fail.invoke(s, null); }
        });
        final Method w = widen;
        attempt("Boolean for long", new Action() {
            public Object run() throws Exception { return w.invoke(s, new Object[] {Boolean.TRUE, new Double(1)}); }
        });
        attempt("Double for long", new Action() {
            public Object run() throws Exception { return w.invoke(s, new Object[] {new Double(1), new Double(1)}); }
        });
        attempt("Integer for String", new Action() {
            public Object run() throws Exception { return fail.invoke(s, new Object[] {new Integer(1)}); }
        });
        attempt("null receiver", new Action() {
            public Object run() throws Exception { return name.invoke(null, null); }
        });
        attempt("wrong receiver", new Action() {
            public Object run() throws Exception { return w.invoke("text", new Object[] {new Long(1), new Double(1)}); }
        });
        final ReflectionVault vault = new ReflectionVault();
        attempt("private field of another class", new Action() {
            public Object run() throws Exception { return ReflectionVault.class.getDeclaredField("code").get(vault); }
        });
        attempt("private method of another class", new Action() {
            public Object run() throws Exception { return ReflectionVault.class.getDeclaredMethod("open", new Class[0]).invoke(vault, null); }
        });
        attempt("private constructor of another class", new Action() {
            public Object run() throws Exception { return ReflectionVault.class.getDeclaredConstructor(new Class[] {String.class}).newInstance(new Object[] {"x"}); }
        });
        attempt("private field of another package", new Action() {
            public Object run() throws Exception { return String.class.getDeclaredField("value").get("text"); }
        });
        attempt("protected method of another package", new Action() {
            public Object run() throws Exception { return Object.class.getDeclaredMethod("clone", new Class[0]).invoke(new Object(), null); }
        });
        attempt("package field of another class", new Action() {
            public Object run() throws Exception { return ReflectionVault.class.getDeclaredField("shelf").get(vault); }
        });
        final Method open = ReflectionVault.class.getDeclaredMethod("open", new Class[0]);
        open.setAccessible(true);
        attempt("private method after setAccessible", new Action() {
            public Object run() throws Exception { return open.invoke(vault, null); }
        });

        // Constructors.
        Constructor two = c.getConstructor(new Class[] {Integer.TYPE, String.class});
        Sample made = (Sample) two.newInstance(new Object[] {new Character('A'), "made"});
        print("constructed", made.counter + " " + made.label);
        print("no-argument constructor", ((Sample) c.getConstructor(new Class[0]).newInstance(null)).label);
        attempt("abstract class", new Action() {
            public Object run() throws Exception { return Shape.class.getConstructor(new Class[0]).newInstance(null); }
        });
        attempt("constructor argument count", new Action() {
            public Object run() throws Exception { return c.getConstructor(new Class[0]).newInstance(new Object[] {"x"}); }
        });
        attempt("Class.newInstance", new Action() {
            public Object run() throws Exception { return ((Sample) c.newInstance()).name(); }
        });

        // Arrays.
        int[][] grid = (int[][]) Array.newInstance(Integer.TYPE, new int[] {2, 3});
        print("grid", grid.length + "x" + grid[1].length);
        final Object strings = Array.newInstance(String.class, 2);
        Array.set(strings, 1, "two");
        print("string array", strings.getClass().getName() + " " + Array.get(strings, 1));
        final Object longs = Array.newInstance(Long.TYPE, 3);
        Array.setInt(longs, 0, 12);
        Array.set(longs, 1, new Short((short) -3));
        print("long array", Array.getLong(longs, 0) + " " + Array.get(longs, 1) + " " + Array.getLength(longs));
        Object nested = Array.newInstance(int[].class, new int[] {2, 2});
        print("nested", nested.getClass().getName());
        attempt("negative dimension", new Action() {
            public Object run() throws Exception { return Array.newInstance(Integer.TYPE, new int[] {2, -1}); }
        });
        attempt("no dimensions", new Action() {
            public Object run() throws Exception { return Array.newInstance(Integer.TYPE, new int[0]); }
        });
        attempt("length of non-array", new Action() {
            public Object run() throws Exception { return new Integer(Array.getLength("x")); }
        });
        attempt("void array", new Action() {
            public Object run() throws Exception { return Array.newInstance(Void.TYPE, 1); }
        });
        attempt("wrong element", new Action() {
            public Object run() throws Exception { Array.set(strings, 0, new Integer(1)); return "stored"; }
        });
        attempt("index", new Action() {
            public Object run() throws Exception { return Array.get(longs, 3); }
        });
    }
}

class ReflectionVault {
    private int code = 7;
    int shelf = 2;

    ReflectionVault() {
    }

    private ReflectionVault(String s) {
    }

    private int open() {
        return code + 1;
    }
}
