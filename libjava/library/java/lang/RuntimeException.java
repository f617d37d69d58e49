package java.lang;

/** An exception that the language lets a method throw without declaring it. */
public class RuntimeException extends Exception {
    public RuntimeException() {
    }

    public RuntimeException(String message) {
        super(message);
    }
}
