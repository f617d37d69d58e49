package java.lang;

/** Thrown when the virtual machine meets a fault that it cannot name. */
public class UnknownError extends VirtualMachineError {
    public UnknownError() {
    }

    public UnknownError(String message) {
        super(message);
    }
}
