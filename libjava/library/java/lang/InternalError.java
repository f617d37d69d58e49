package java.lang;

/** Thrown when the virtual machine finds an inconsistency of its own. */
public class InternalError extends VirtualMachineError {
    private static final long serialVersionUID = -9062593416125562365L;

    public InternalError() {
    }

    public InternalError(String message) {
        super(message);
    }
}
