public class Lazy {
    static {
        JniCases.print("Lazy initialised");
    }
}
