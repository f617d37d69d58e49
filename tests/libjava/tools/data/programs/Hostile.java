// Runs the classes named on the command line, each a Runnable, twice, and prints how each run
// ended. A class whose name begins with "Endless" runs in a thread of its own, which this one
// stops once it has had time to run: the slices must end for this thread to come back.
public class Hostile {
    /** How a run ended, kept by the thread that ran it. */
    static class Outcome implements Runnable {
        private final String name;
        String ending = "still running";

        Outcome(String name) {
            this.name = name;
        }

        public void run() {
            try {
                Runnable hostile = (Runnable) Class.forName(name).newInstance();
                hostile.run();
                ending = "returned";
            } catch (Throwable t) {
                ending = t.getClass().getName();
            }
        }
    }

    static String outcome(String name) throws InterruptedException {
        Outcome outcome = new Outcome(name);
        if (!name.startsWith("Endless")) {
            outcome.run();
            return outcome.ending;
        }
        Thread thread = new Thread(outcome);
        thread.start();
        Thread.sleep(50);
        thread.stop();
        thread.join();
        return outcome.ending;
    }

    public static void main(String[] args) throws InterruptedException {
        for (int i = 0; i < args.length; i++)
            System.out.println(args[i] + ": " + outcome(args[i]) + ", again: " + outcome(args[i]));
    }
}
