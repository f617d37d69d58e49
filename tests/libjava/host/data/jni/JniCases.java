// Drives the JNI tests: every native here is C++ of the test (tests/libjava/host/jni), bound by
// RegisterNatives from install(), the one native that the test binds by name.
public class JniCases {
    static StringBuffer log = new StringBuffer();

    static native void install();
    static native void registerThree();
    static native void first();
    static native void third();

    static native void references(Object value);
    static native void holdGlobal(Object value);
    static native Object heldGlobal();
    static native int localAcrossCollection(Target value);
    static native void environments();

    static native void classes();
    static native void fields(Target target, Derived derived);
    static native void raise(int which, Throwable given);
    static native void reflection();
    static native void defineClass();
    static native void defineClassFromLentBuffer();

    static native void calls(Target target, Derived derived, int[] array);
    static native int manyArguments(int a, long b, float c, double d, byte e, char f, short g,
                                    boolean h, int i, long j, float k, double l, float m, double n,
                                    float o, double p, float q, double r, int s, String t);
    native String instanceNative(int value);

    static native void strings(String constant, String built, String withNul, String empty);
    static native String newStrings();
    static native void arrays(int[] ints, byte[] bytes, Integer[] boxes);
    static native Object[] newArrays(String initial);

    static native void enterTwiceAndCall(Object lock, Thread other);
    static native void enterAndNote(Object lock);
    static native void hostile(Target target, String text);
    static native void unregister();
    static native void libraryJniNatives();

    static void note(String text) {
        log.append(text);
    }

    static void startAndYield(Thread other) {
        other.start();
        for (int i = 0; i < 5; i++)
            Thread.yield();
        note("A");
    }

    // Makes garbage until a collection has surely run, so that objects move.
    static void churn() {
        Object[] keep = new Object[64];
        for (int i = 0; i < 20000; i++)
            keep[i % keep.length] = new int[16];
        System.gc();
    }

    static void print(String line) {
        System.out.println(line);
    }

    public static void main(String[] args) throws Exception {
        install();
        registerThree();
        first();
        try {
            third();
            print("third bound");
        } catch (UnsatisfiedLinkError e) {
            print("third unbound");
        }

        references("referenced");
        holdGlobal(new String(new char[] {'k', 'e', 'p', 't'}));
        churn();
        print("global " + heldGlobal());
        Target moving = new Target();
        moving.i = 41;
        print("local across a collection " + localAcrossCollection(moving));
        environments();

        classes();
        fields(new Target(), new Derived());
        print("byte " + Target.lastByte + " char " + (int) Target.lastChar);
        IllegalStateException given = new IllegalStateException("given");
        for (int which = 0; which < 5; which++) {
            try {
                raise(which, given);
                print("raise " + which + " returned");
            } catch (Throwable t) {
                print("raise " + which + " " + t.getClass().getName() + " " + t.getMessage()
                      + (t == given ? " (the same object)" : ""));
            }
        }
        reflection();
        defineClass();
        defineClassFromLentBuffer();

        Target target = new Target();
        calls(target, new Derived(), new int[3]);
        print("many " + manyArguments(1, 2L, 3.5f, 4.25, (byte) -5, 'x', (short) -7, true, 9,
                                      -10L, 11.5f, 12.5, 13.5f, 14.5, 15.5f, 16.5, 17.5f, 18.5, 19,
                                      "twenty"));
        print("instance " + new JniCases().instanceNative(7));

        StringBuffer built = new StringBuffer();
        built.append("h\u00e9llo");
        strings("h\u00e9llo", built.toString(), "a\u0000b", "");
        String made = newStrings();
        print("new string " + made.length() + " " + (made.hashCode() == "\u65e5\u672cok".hashCode() && made.equals("\u65e5\u672cok")));
        int[] ints = {1, 2, 3, 4};
        arrays(ints, new byte[] {1, 2, 3, 4}, new Integer[2]);
        print("ints " + ints[0] + " " + ints[1] + " " + ints[2] + " " + ints[3]);
        Object[] filled = newArrays("x");
        print("filled " + filled.length + " " + filled[0] + filled[1] + filled[2]);

        final Object lock = new Object();
        Thread other = new Thread() {
            public void run() {
                synchronized (lock) {
                    note("B");
                }
            }
        };
        enterTwiceAndCall(lock, other);
        other.join();
        Thread waiter = new Thread() {
            public void run() {
                enterAndNote(lock);
            }
        };
        synchronized (lock) {
            waiter.start();
            for (int i = 0; i < 5; i++)
                Thread.yield();
            note("C");
        }
        waiter.join();
        print("monitor order " + log);

        hostile(new Target(), "text");
        libraryJniNatives();
        print("library JNI natives called");
        unregister();
        try {
            first();
            print("first still bound");
        } catch (UnsatisfiedLinkError e) {
            print("first unregistered");
        }
        print("done");
    }
}
