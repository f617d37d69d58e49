// Ends as its argument says: "throw" lets an exception out of main, "exit N" calls System.exit(N)
// with output still to follow, anything else returns.
public class Ending {
    public static void main(String[] args) {
        System.out.println("started");
        if (args.length > 0 && args[0].equals("throw"))
            throw new IllegalStateException("main gave up");
        if (args.length > 1 && args[0].equals("exit")) {
            System.exit(Integer.parseInt(args[1]));
            System.out.println("after exit");
        }
        System.out.println("returned");
    }
}
