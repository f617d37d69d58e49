// Endless recursion ends in a StackOverflowError that the program catches and survives: plain,
// through frames that claim a huge operand stack, and through a native that calls back into Java.
public class Recursion {
    static int down(int n) {
        return down(n + 1) + 1;
    }

    /** Constructs another of itself through Class.newInstance, a native, for ever. */
    public static class Reflected {
        public Reflected() throws Exception {
            getClass().newInstance();
        }
    }

    static void attempt(String label, Runnable recursion) {
        try {
            recursion.run();
            System.out.println(label + ": returned");
        } catch (StackOverflowError e) {
            System.out.println(label + ": " + e.getClass().getName());
        } catch (Throwable e) {
            System.out.println(label + ": other " + e.getClass().getName());
        }
    }

    public static void main(String[] args) throws Exception {
        Runnable plain = new Runnable() {
            public void run() {
                down(0);
            }
        };
        attempt("plain", plain);
        attempt("plain again", plain);
        attempt("through a native", new Runnable() {
            public void run() {
                try {
                    new Reflected();
                } catch (StackOverflowError e) {
                    throw e;
                } catch (Exception e) {
                    System.out.println("through a native: " + e.getClass().getName());
                }
            }
        });
        // A class written by hand whose run() calls itself and claims the largest operand stack.
        attempt("huge max stack", (Runnable) Class.forName("HugeFrames").newInstance());
        attempt("plain after all", plain);
        System.out.println("done");
    }
}
