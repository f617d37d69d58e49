package java.lang;

/** Thrown when the virtual machine is broken or has run out of a resource. */
public class VirtualMachineError extends Error {
    public VirtualMachineError() {
    }

    public VirtualMachineError(String message) {
        super(message);
    }
}
