import jp.co.ombrel.dbg.Test;

/** Calls the debugging class's natives, which call back into this class. */
public class DebugNatives {
    static int calls;

    static int test_invoke_A(int a, int b) {
        calls++;
        if (a < 0)
            throw new IllegalStateException("A " + a);
        return a * 100 + b;
    }

    static void test_invoke_B() {
        calls++;
        if (calls > 10)
            throw new IllegalStateException("B");
    }

    /** Declares neither method that the natives call back. */
    static class Stranger {
        static String call() {
            try {
                return "A0 " + Test.test_invoke_A0(1, 2);
            } catch (NoSuchMethodError e) {
                return "A0 " + e.getClass().getName();
            }
        }
    }

    public static void main(String[] args) {
        Test.test1(3);
        System.out.println("test2 " + Test.test2(7) + " " + Test.test2(Integer.MAX_VALUE));
        System.out.println("test3 " + Test.test3());
        System.out.println("A0 " + (1000 + Test.test_invoke_A0(5, 3)));
        System.out.println("A1 " + (1000 + Test.test_invoke_A1(5, 3)));
        String text = Test.test_invoke_B1();
        System.out.println("B1 " + text + " " + text.equals("cvntest (XXXX)"));
        System.out.println("calls " + calls);
        try {
            Test.test_invoke_A0(-3, 1);
        } catch (IllegalStateException e) {
            System.out.println("A0 raised " + e.getMessage());
        }
        try {
            Test.test_invoke_A1(-3, 1);
        } catch (IllegalStateException e) {
            System.out.println("A1 raised " + e.getMessage());
        }
        calls = 10;
        try {
            Test.test_invoke_B1();
        } catch (IllegalStateException e) {
            System.out.println("B1 raised " + e.getMessage());
        }
        System.out.println(Stranger.call());
        int sum = 0;
        for (int i = 0; i < 1000; i++)
            sum += Test.test_invoke_A0(i, 0) - Test.test_invoke_A1(i, 0);
        System.out.println("sum " + sum);
    }
}
