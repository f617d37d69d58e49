package java.lang;

/** Thrown when the virtual machine finds an inconsistency of its own. */
public class InternalError extends VirtualMachineError {
    public InternalError() {
    }

    public InternalError(String message) {
        super(message);
    }
}
