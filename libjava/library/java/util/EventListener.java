package java.util;

/** Marks an interface whose implementations receive events. */
public interface EventListener {
}
