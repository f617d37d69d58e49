package java.lang;

/** Thrown when the virtual machine is broken or has run out of a resource. */
public class VirtualMachineError extends Error {
    private static final long serialVersionUID = 4161983926571568670L;

    public VirtualMachineError() {
    }

    public VirtualMachineError(String message) {
        super(message);
    }
}
