// A thread group's own synchronized uncaughtException waits for the group's monitor like any other
// synchronized method: the thread that an exception ended cannot report it while main holds it.
public class GroupMonitor {
    static volatile boolean thrown;

    static class Group extends ThreadGroup {
        Group() {
            super("watched");
        }

        public synchronized void uncaughtException(Thread t, Throwable e) {
            System.out.println("uncaught " + e.getClass().getName() + " in " + t.getName());
        }
    }

    public static void main(String[] args) throws Exception {
        Group group = new Group();
        Thread worker = new Thread(group, "worker") {
            public void run() {
                thrown = true;
                throw new IllegalStateException();
            }
        };
        synchronized (group) {
            worker.start();
            while (!thrown)
                Thread.yield();
            for (int i = 0; i < 20; i++)
                Thread.yield();
            System.out.println("main lets the group go");
        }
        worker.join();
        System.out.println("done");
    }
}
