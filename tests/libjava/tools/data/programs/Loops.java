// Loops that never reach a call or an allocation still give up the processor: a second thread
// prints and then stops each of them, a goto loop, an ifgt loop and a handler that covers itself.
public class Loops {
    static volatile boolean stopped;
    static volatile int remaining;

    static Thread printer(final String loop) {
        Thread thread = new Thread() {
            public void run() {
                for (int i = 1; i <= 3; i++)
                    System.out.println(loop + ": printer " + i);
                stopped = true;
                remaining = 0;
            }
        };
        stopped = false;
        remaining = 1;
        thread.start();
        return thread;
    }

    static int gotoLoop() {
        int spins = 0;
        for (;;) {
            if (stopped)
                return spins;
            spins++;
        }
    }

    static void ifgtLoop() {
        while (remaining > 0) {
        }
    }

    public static void main(String[] args) throws Exception {
        Thread thread = printer("goto");
        System.out.println("goto: spun " + (gotoLoop() >= 0));
        thread.join();
        System.out.println("goto: ended");
        thread = printer("ifgt");
        ifgtLoop();
        thread.join();
        System.out.println("ifgt: ended");
        // A class written by hand: its handler rethrows into itself until stopped is set.
        Runnable handler = (Runnable) Class.forName("SelfHandler").newInstance();
        thread = printer("handler");
        handler.run();
        thread.join();
        System.out.println("handler: ended");
    }
}
