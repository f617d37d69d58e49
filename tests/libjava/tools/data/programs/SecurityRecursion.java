import java.lang.reflect.InvocationTargetException;
import java.security.AccessController;
import java.security.PrivilegedAction;

// Endless recursion through privileged actions and through Method.invoke ends in a catchable
// StackOverflowError, after which both still work.
public class SecurityRecursion {
    static int depth;

    static Object privileged() {
        depth++;
        return AccessController.doPrivileged(new PrivilegedAction() {
            public Object run() {
                return privileged();
            }
        });
    }

    public static Object invoked() throws Exception {
        depth++;
        return SecurityRecursion.class.getMethod("invoked", new Class[0]).invoke(null, null);
    }

    public static void main(String[] args) throws Exception {
        for (int round = 0; round < 2; round++) {
            depth = 0;
            try {
                privileged();
            } catch (StackOverflowError e) {
                System.out.println("privileged: " + e.getClass().getName() + " " + (depth > 50));
            }
        }
        depth = 0;
        try {
            invoked();
        } catch (InvocationTargetException e) {
            Throwable t = e;
            while (t instanceof InvocationTargetException)
                t = ((InvocationTargetException) t).getTargetException();
            System.out.println("invoked: " + t.getClass().getName() + " " + (depth > 50));
        }
        System.out.println("context: " + (AccessController.getContext() != null));
    }
}
