// An interrupt that arrives while a thread runs is kept until the thread next sleeps, waits or
// joins, which then raises InterruptedException at once and clears it.
public class PendingInterrupts {
    static final Object lock = new Object();

    static void report(String what, Throwable t) {
        System.out.println(what + " " + (t == null ? "returned" : t.getClass().getName()) + ", still interrupted "
                           + Thread.currentThread().isInterrupted());
    }

    public static void main(String[] args) throws Exception {
        Thread self = Thread.currentThread();
        Throwable raised;

        self.interrupt();
        raised = null;
        try {
            Thread.sleep(5000);
        } catch (InterruptedException e) {
            raised = e;
        }
        report("sleep", raised);

        self.interrupt();
        raised = null;
        try {
            synchronized (lock) {
                lock.wait();
            }
        } catch (InterruptedException e) {
            raised = e;
        }
        report("wait", raised);

        // The argument and the monitor are checked first, and leave the interrupt pending.
        self.interrupt();
        try {
            synchronized (lock) {
                lock.wait(-1);
            }
        } catch (Exception e) {
            report("wait(-1)", e);
        }
        try {
            lock.wait(10);
        } catch (Exception e) {
            report("wait without the monitor", e);
        }
        raised = null;
        try {
            synchronized (lock) {
                lock.wait(5000, 5);
            }
        } catch (InterruptedException e) {
            raised = e;
        }
        report("timed wait", raised);

        Thread sleeper = new Thread() {
            public void run() {
                Throwable raised = null;
                try {
                    Thread.sleep(5000);
                } catch (InterruptedException e) {
                    raised = e;
                }
                report("interrupted before its start, sleep", raised);
            }
        };
        sleeper.interrupt();
        sleeper.start();
        sleeper.join();

        final Thread waiter = new Thread() {
            public void run() {
                synchronized (lock) {
                    lock.notify();
                }
            }
        };
        self.interrupt();
        raised = null;
        try {
            waiter.start();
            waiter.join();
        } catch (InterruptedException e) {
            raised = e;
        }
        report("join", raised);
        waiter.join();
        System.out.println("done");
    }
}
