// Defined from its bytes by DefineClass; nothing names it, so no loader finds it first.
public class Extra {
    static int answer() {
        return 42;
    }
}
