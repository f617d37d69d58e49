package jp.co.ombrel.dbg;

/**
 * Checks of the native interface from Java: natives that answer plain values and natives that call
 * back into their caller. The calling natives look up "test_invoke_A" (int, int) int and
 * "test_invoke_B" () void in the class of the method that called them, which must declare them.
 */
public final class Test {
    private Test() {
    }

    /** Does nothing. */
    public static native void test1(int value);

    /** The value times 10. */
    public static native int test2(int value);

    /** Always null. */
    public static native Object test3();

    /** The caller's test_invoke_A(a + b, a - b), called after the native itself has returned. */
    public static native int test_invoke_A0(int a, int b);

    /** The caller's test_invoke_A(a + 1, b + 1) plus 1, called from inside the native. */
    public static native int test_invoke_A1(int a, int b);

    /** Calls the caller's test_invoke_B() and answers "cvntest (XXXX)". */
    public static native String test_invoke_B1();
}
