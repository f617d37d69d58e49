/**
 * A class of the virtual machine's class path, and so one class for the applets of every code
 * base: where one applet leaves its thread for another to find.
 */
public class ThreadMailbox {
    public static Thread thread;
}
