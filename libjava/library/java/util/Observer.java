package java.util;

/** Told when an Observable it watches has changed. */
public interface Observer {
    void update(Observable o, Object arg);
}
