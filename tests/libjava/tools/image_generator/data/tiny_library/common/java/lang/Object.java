package java.lang;

public class Object {
    public Object() {
    }

    public final void wait() {
    }

    public final native Class getClass();
}
