// Members that were there when this class was compiled and are gone or hidden when it runs (the
// changed folder's Other replaces this one): each failure is raised again at every later use.
public class Linkage {
    public static void main(String[] args) {
        for (int i = 0; i < 2; i++) {
            try {
                Other.gone();
            } catch (Throwable t) {
                System.out.println("call " + t.getClass().getName());
            }
            try {
                Other.hidden();
            } catch (Throwable t) {
                System.out.println("hidden call " + t.getClass().getName());
            }
            try {
                System.out.println(Other.field);
            } catch (Throwable t) {
                System.out.println("field " + t.getClass().getName());
            }
        }
    }
}

class Other {
    static int field = 1;

    static void gone() {}

    static void hidden() {}
}
