// Control flow that compiles to subroutines, handlers, both switches and monitors.
public class Flow {
    private final Object lock = new Object();
    private int count;

    int nested(int n) {
        try {
            try {
                try {
                    n += 1;
                } finally {
                    n *= 2;
                }
            } finally {
                try {
                    n -= 3;
                } catch (RuntimeException e) {
                    n = -1;
                }
            }
        } finally {
            n ^= 5;
        }
        return n;
    }

    int loop(int[] values) {
        int total = 0;
        for (int i = 0; i < values.length; i++) {
            try {
                if (values[i] < 0)
                    continue;
                total += values[i];
            } finally {
                count++;
            }
        }
        return total;
    }

    void locked() {
        synchronized (lock) {
            count++;
        }
    }

    static int dense(int key) {
        switch (key) {
        case 0: return 10;
        case 1: return 11;
        case 2: return 12;
        case 3: return 13;
        default: return -1;
        }
    }

    static int sparse(int key) {
        switch (key) {
        case -100000: return 1;
        case 7: return 2;
        case 1 << 30: return 3;
        default: return 0;
        }
    }
}
