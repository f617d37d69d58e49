// Finally blocks as subroutines: a try/catch inside a finally, a finally left by continue, break
// and return in a long loop, and finally blocks nested in finally blocks.
public class Subroutines {
    static int attempts;

    static String catchInsideFinally(int mode) {
        StringBuffer log = new StringBuffer();
        try {
            log.append("body ");
            if (mode == 1)
                throw new IllegalStateException();
        } catch (IllegalStateException e) {
            log.append("caught-body ");
        } finally {
            try {
                attempts++;
                if (mode >= 0)
                    throw new ArithmeticException();
                log.append("never ");
            } catch (ArithmeticException e) {
                log.append("caught-finally ");
            }
            log.append("after ");
        }
        return log.toString().trim();
    }

    static long continueOutOfFinally(int rounds) {
        long total = 0;
        int skipped = 0;
        for (int i = 0; i < rounds; i++) {
            try {
                if (i % 3 == 0)
                    continue;
                total += i;
            } finally {
                if (i % 5 == 0) {
                    skipped++;
                    continue;
                }
                total ^= i;
            }
            total++;
        }
        return total * 1000 + skipped;
    }

    static int returnsThroughNestedFinally(int mode) {
        int result = 0;
        try {
            try {
                if (mode == 0)
                    return result += 1;
                if (mode == 1)
                    throw new RuntimeException();
            } finally {
                result += 10;
                try {
                    if (mode == 2)
                        return result += 100;
                } finally {
                    result += 1000;
                }
            }
        } catch (RuntimeException e) {
            result += 10000;
        } finally {
            result += 100000;
        }
        return result;
    }

    static int breakFromCatchInFinally(int rounds) {
        int count = 0;
        while (true) {
            try {
                count++;
            } finally {
                try {
                    if (count >= rounds)
                        throw new IndexOutOfBoundsException();
                } catch (IndexOutOfBoundsException e) {
                    break;
                }
            }
        }
        return count;
    }

    public static void main(String[] args) {
        for (int mode = -1; mode <= 1; mode++)
            System.out.println("catch inside finally " + mode + ": " + catchInsideFinally(mode));
        System.out.println("attempts: " + attempts);
        System.out.println("continue out of finally: " + continueOutOfFinally(200000));
        for (int mode = 0; mode <= 3; mode++)
            System.out.println("nested finally " + mode + ": " + returnsThroughNestedFinally(mode));
        System.out.println("break in finally: " + breakFromCatchInFinally(100000));
    }
}
