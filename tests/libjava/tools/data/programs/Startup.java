// What a program sees of its start: arguments, static initialisation order, a caught exception
// and an uncaught one's class from a second class.
public class Startup {
    static StringBuffer order = new StringBuffer();

    static class First {
        static {
            order.append("First ");
        }
        static int value = Second.value + 1;
    }

    static class Second {
        static {
            order.append("Second ");
        }
        static int value = 41;
    }

    public static void main(String[] args) {
        System.out.println("arguments: " + args.length);
        for (int i = 0; i < args.length; i++)
            System.out.println(i + ": " + args[i]);
        System.out.println("value " + First.value + ", order " + order.toString().trim());
        try {
            Object o = null;
            o.hashCode();
        } catch (RuntimeException e) {
            System.out.println("caught " + e.getClass().getName());
        }
        try {
            int[] a = new int[2];
            a[2] = 1;
        } catch (RuntimeException e) {
            System.out.println("caught " + e.getClass().getName());
        }
        System.out.println("done");
    }
}
