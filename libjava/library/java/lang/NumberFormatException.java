package java.lang;

/** Thrown when a text does not have the form of the number wanted. */
public class NumberFormatException extends IllegalArgumentException {
    private static final long serialVersionUID = -2848938806368998894L;

    public NumberFormatException() {
    }

    public NumberFormatException(String message) {
        super(message);
    }
}
