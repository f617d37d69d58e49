// Monitors: synchronized methods and blocks, entered and left with no other thread waiting.
public class Monitors {
    private int count;

    synchronized void add(int x) {
        count += x;
    }

    static synchronized int twice(int x) {
        return x * 2;
    }

    public static void main(String[] args) {
        Monitors m = new Monitors();
        Object lock = new Object();
        int sum = 0;
        for (int i = 0; i < 4500000; i++) {
            m.add(i & 15);
            synchronized (lock) {
                sum += twice(i);
            }
        }
        System.out.println(m.count + " " + sum);
    }
}
