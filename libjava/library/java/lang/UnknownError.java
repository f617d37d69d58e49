package java.lang;

/** Thrown when the virtual machine meets a fault that it cannot name. */
public class UnknownError extends VirtualMachineError {
    private static final long serialVersionUID = 2524784860676771849L;

    public UnknownError() {
    }

    public UnknownError(String message) {
        super(message);
    }
}
