// Exceptions that the virtual machine raises, and so allocates, while the handler's locals hold
// objects that the allocation may move: the handler finds them as they were.
public class HandlerLocals implements Runnable {
    public void run() {
        Object none = null;
        for (int i = 0; i < 200; i++) {
            String before = "before " + i;
            int[] numbers = {i};
            try {
                none.hashCode();
            } catch (NullPointerException e) {
                if (!before.equals("before " + i) || numbers[0] != i)
                    throw new IllegalStateException();
            }
            try {
                numbers[1] = i;
            } catch (ArrayIndexOutOfBoundsException e) {
                if (!before.equals("before " + numbers[0]))
                    throw new IllegalStateException();
            }
        }
    }
}
