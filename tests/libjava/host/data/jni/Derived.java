public class Derived extends Target {
    static int derivedCount = 9;

    String name() {
        return "derived";
    }
}
