/**
 * A program ends when its last thread that is not a daemon ends: a daemon that never stops is
 * left behind, while a worker that outlives main is waited for.
 */
public class DaemonThreads {
    static Thread spinner;

    public static void main(String[] args) {
        spinner = new Thread() {
            public void run() {
                for (;;) {
                    try {
                        Thread.sleep(20);
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }
        };
        spinner.setDaemon(true);
        spinner.start();
        Thread worker = new Thread() {
            public void run() {
                try {
                    Thread.sleep(300);
                } catch (InterruptedException e) {
                }
                System.out.println("worker done, spinner alive: " + spinner.isAlive());
            }
        };
        worker.start();
        System.out.println("main done, daemon: " + spinner.isDaemon() + " " + worker.isDaemon());
    }
}
