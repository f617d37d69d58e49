import java.io.ByteArrayOutputStream;
import java.io.InputStream;

/**
 * Member classes and their declaring classes, array classes by name, what a loader is asked for
 * and answers, and two threads that define classes of one hierarchy at once.
 */
public class ClassLoading {
    public static class Member {
    }

    static class Hidden {
    }

    class Inner {
    }

    static String name(Class c) {
        return c == null ? "null" : c.getName();
    }

    static String names(Class[] classes) {
        String[] texts = new String[classes.length];
        for (int i = 0; i < classes.length; i++)
            texts[i] = classes[i].getName();
        // Sorted: the order of the table is the compiler's.
        for (int i = 1; i < texts.length; i++) {
            for (int j = i; j > 0 && texts[j].compareTo(texts[j - 1]) < 0; j--) {
                String t = texts[j];
                texts[j] = texts[j - 1];
                texts[j - 1] = t;
            }
        }
        StringBuffer out = new StringBuffer();
        for (int i = 0; i < texts.length; i++)
            out.append(i == 0 ? "" : " ").append(texts[i]);
        return "[" + out + "]";
    }

    static final Object turn = new Object();
    static boolean midStarted;

    // While the first definer is in the middle of its base class, the second goes on.
    static void letTheSecondDefinerGo() {
        synchronized (turn) {
            midStarted = true;
            turn.notifyAll();
        }
        for (int i = 0; i < 10; i++)
            Thread.yield();
    }

    /** Defines the classes whose names start with "ClassLoadingDefined" itself. */
    static class Loader extends ClassLoader {
        String renamed;
        Class answer;

        protected synchronized Class loadClass(String name, boolean resolve)
                throws ClassNotFoundException {
            if (name.equals(renamed))
                return answer;
            Class c = findLoadedClass(name);
            if (c != null)
                return c;
            if (!name.startsWith("ClassLoadingDefined"))
                return findSystemClass(name);
            if (name.endsWith("Mid"))
                letTheSecondDefinerGo();
            return define(name);
        }

        Class define(String name) throws ClassNotFoundException {
            try {
                InputStream in = getSystemResourceAsStream(name + ".class");
                ByteArrayOutputStream bytes = new ByteArrayOutputStream();
                for (int b; (b = in.read()) >= 0;)
                    bytes.write(b);
                byte[] data = bytes.toByteArray();
                return defineClass(name, data, 0, data.length);
            } catch (java.io.IOException e) {
                throw new ClassNotFoundException(name);
            }
        }

        void resolve(Class c) {
            resolveClass(c);
        }

        Class seen(String name) {
            return findLoadedClass(name);
        }
    }

    static void forName(String text, ClassLoader loader) {
        try {
            Class c = Class.forName(text, false, loader);
            System.out.println(text + " -> " + c.getName() + " of "
                    + (c.getClassLoader() == loader ? "this loader" : "another"));
        } catch (Throwable t) {
            System.out.println(text + " -> " + t.getClass().getName());
        }
    }

    static void nesting() {
        System.out.println("member of " + name(Member.class.getDeclaringClass()));
        System.out.println("hidden of " + name(Hidden.class.getDeclaringClass()));
        System.out.println("inner of " + name(Inner.class.getDeclaringClass()));
        System.out.println("top of " + name(ClassLoading.class.getDeclaringClass()));
        System.out.println("array of " + name(Member[].class.getDeclaringClass()));
        System.out.println("int of " + name(Integer.TYPE.getDeclaringClass()));
        System.out.println("declared " + names(ClassLoading.class.getDeclaredClasses()));
        System.out.println("public " + names(ClassLoading.class.getClasses()));
        System.out.println("of a member " + names(Member.class.getDeclaredClasses()));
        System.out.println("of an array " + names(int[].class.getDeclaredClasses()));
    }

    static void arrays(ClassLoader loader) {
        String[] texts = {"[[I", "[Z", "[Ljava.lang.String;", "[[LClassLoading$Member;", "[X",
            "[V", "[L;", "[Ljava.lang.String", "[II", "[", "[Ljava.lang.String;;",
            "java.lang.Nothing", "[Ljava.lang.Nothing;"};
        for (int i = 0; i < texts.length; i++)
            forName(texts[i], loader);
    }

    static void answers() throws Exception {
        Loader loader = new Loader();
        loader.renamed = "Wanted";
        loader.answer = String.class;
        forName("Wanted", loader);
        loader.renamed = "WantedToo";
        loader.answer = null;
        forName("WantedToo", loader);
        forName("ClassLoading$Member", loader);
        System.out.println("now found by the loader: " + name(loader.seen("ClassLoading$Member")));
        System.out.println("never asked: " + name(loader.seen("ClassLoading$Hidden")));
    }

    static void twoDefiners() throws Exception {
        final Loader loader = new Loader();
        final Class[] defined = new Class[2];
        final Throwable[] failed = new Throwable[2];
        Thread first = new Thread() {
            public void run() {
                try {
                    defined[0] = loader.loadClass("ClassLoadingDefinedBase");
                } catch (Throwable t) {
                    failed[0] = t;
                }
            }
        };
        Thread second = new Thread() {
            public void run() {
                try {
                    // Not through loadClass: while the first thread defines the base class, this
                    // one defines a class that extends it.
                    synchronized (turn) {
                        while (!midStarted)
                            turn.wait();
                    }
                    defined[1] = loader.define("ClassLoadingDefinedSub");
                } catch (Throwable t) {
                    failed[1] = t;
                }
            }
        };
        first.start();
        second.start();
        first.join();
        second.join();
        for (int i = 0; i < 2; i++) {
            if (failed[i] != null)
                System.out.println("definer " + i + ": " + failed[i].getClass().getName());
            else
                System.out.println("definer " + i + ": " + defined[i].getName() + " extends "
                        + defined[i].getSuperclass().getName());
        }
        System.out.println("one base: "
                + (defined[1] != null && defined[1].getSuperclass() == defined[0]));
        loader.resolve(defined[1]);
        System.out.println("resolved: " + defined[1].getSuperclass().getSuperclass().getName());
    }

    public static void main(String[] args) throws Exception {
        nesting();
        arrays(null);
        arrays(new Loader());
        answers();
        twoDefiners();
    }
}

class ClassLoadingDefinedMid {
}

class ClassLoadingDefinedBase extends ClassLoadingDefinedMid {
}

class ClassLoadingDefinedSub extends ClassLoadingDefinedBase {
}
