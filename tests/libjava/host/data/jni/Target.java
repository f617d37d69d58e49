public class Target implements Named {
    static int count = 5;
    static byte lastByte;
    static char lastChar;

    int i;
    byte b;
    char c;
    long j;
    double d;
    boolean z;
    String s;

    public Target() {}

    public Target(int i) {
        if (i < 0)
            throw new IllegalArgumentException("negative");
        this.i = i;
    }

    int twice(int value) {
        return 2 * value;
    }

    String name() {
        return "target";
    }

    public String named() {
        return "named target";
    }

    static float half(float value) {
        return value / 2;
    }

    static byte minusOne() {
        return -1;
    }

    static boolean yes() {
        return true;
    }

    static long wide(long a, double b, long c) {
        return a + (long) b + c;
    }

    int fails() {
        throw new IllegalStateException("fails");
    }

    static int allocating() {
        JniCases.churn();
        return 1;
    }
}
