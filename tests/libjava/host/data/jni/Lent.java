// Defined from a buffer handed straight to ClassLoader.defineClass1; nothing names it.
public class Lent {
    static int answer() {
        return 7;
    }
}
