package flow;

/**
 * Control flow that the compiler turns into subroutines, handlers and switches. Each call of
 * gc() is a point where the tests read the reference map.
 */
public class Flow {
    static int count;

    static void gc() {
        count++;
    }

    static Object make() {
        return new Object();
    }

    static int nestedFinally(Object a) {
        Object b = make();
        try {
            try {
                try {
                    gc();
                    return count;
                } finally {
                    Object c = make();
                    gc();
                    count += c == null ? 1 : 2;
                }
            } finally {
                count++;
            }
        } finally {
            if (b != a)
                gc();
        }
    }

    static void catchInsideFinally(Object a) {
        try {
            count++;
        } finally {
            try {
                Object inner = make();
                gc();
                if (inner == a)
                    throw new IllegalStateException();
            } catch (IllegalStateException e) {
                gc();
            }
        }
    }

    static void finallyInFinally(Object a) {
        try {
            count++;
        } finally {
            Object b = make();
            try {
                gc();
            } finally {
                gc();
                count += b == a ? 1 : 0;
            }
        }
    }

    static int continueOutOfFinally(Object[] items) {
        int found = 0;
        for (int i = 0; i < items.length; i++) {
            try {
                if (items[i] == null)
                    continue;
                found++;
            } finally {
                gc();
                if (i > 100)
                    continue;
            }
        }
        return found;
    }

    static void locked(Object lock, long wide, double real) {
        synchronized (lock) {
            long sum = wide + 1;
            gc();
            real += sum;
        }
        count += (int) real;
    }

    static int switches(int key, String text) {
        int result;
        switch (key) {
        case 1: result = 10; break;
        case 2: result = 20; break;
        case 3: gc(); result = 30; break;
        default: result = 0;
        }
        switch (key) {
        case -100000: result++; break;
        case 7: gc(); break;
        case 100000: result--; break;
        }
        return text == null ? result : result + 1;
    }

    static int[] copy(int[] values, Object[][] grid) {
        Object[][] more = (Object[][]) grid.clone();
        gc();
        return more.length > 0 ? (int[]) values.clone() : values;
    }

    static int throughAbstract(Base base) {
        return base.size() + base.size();
    }

    int field;

    Flow(int start) {
        super();
        field = start;
    }

    Flow() {
        this(make() == null ? 1 : 2);
    }
}

interface Sized {
    int size();
}

abstract class Base implements Sized {
}

class Concrete extends Base {
    public int size() {
        return 3;
    }
}
