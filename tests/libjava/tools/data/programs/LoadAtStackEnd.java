/**
 * A class first named where the stack is nearly full: loading it may fail there for want of
 * stack, as a StackOverflowError that the level above catches, and then succeed with more room.
 */
public class LoadAtStackEnd {
    static class Small {
        static int value = 5;
    }

    static String seen = "nothing";

    static void recurse() {
        try {
            recurse();
        } catch (StackOverflowError e) {
            seen = "the value " + Small.value;
        }
    }

    public static void main(String[] args) {
        try {
            recurse();
            System.out.println("the recursion saw " + seen);
        } catch (Throwable t) {
            System.out.println("the recursion ended with " + t.getClass().getName());
        }
    }
}
