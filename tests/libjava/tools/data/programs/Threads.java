import java.util.Vector;

/** Threads that hand work to each other, wait, time out, join, and are interrupted and stopped. */
public class Threads {
    /** A queue of at most two items between a producer and a consumer. */
    static class Channel {
        private final Vector items = new Vector();

        synchronized void put(Object item) throws InterruptedException {
            while (items.size() == 2)
                wait();
            items.addElement(item);
            notifyAll();
        }

        synchronized Object take() throws InterruptedException {
            while (items.isEmpty())
                wait();
            Object item = items.elementAt(0);
            items.removeElementAt(0);
            notifyAll();
            return item;
        }
    }

    static final int kItems = 2000;

    static void producerAndConsumer() throws InterruptedException {
        final Channel channel = new Channel();
        final int[] taken = new int[2];
        Thread producer = new Thread() {
            public void run() {
                try {
                    for (int i = 0; i < kItems; i++)
                        channel.put(new StringBuffer("item ").append(i).toString());
                    channel.put("end");
                } catch (InterruptedException e) {
                }
            }
        };
        Thread consumer = new Thread() {
            public void run() {
                try {
                    for (Object item; !(item = channel.take()).equals("end");) {
                        if (item.equals("item " + taken[0]))
                            taken[1]++;
                        taken[0]++;
                    }
                } catch (InterruptedException e) {
                }
            }
        };
        consumer.start();
        producer.start();
        producer.join();
        consumer.join();
        System.out.println("consumed " + taken[0] + ", in order " + taken[1]);
    }

    static void timedWaitEndsByItself() throws InterruptedException {
        Object lock = new Object();
        long start = System.currentTimeMillis();
        synchronized (lock) {
            lock.wait(100);
        }
        long waited = System.currentTimeMillis() - start;
        System.out.println("timed wait ended by itself: " + (waited >= 90));
    }

    static void notifyWakesATimedWaiter() throws InterruptedException {
        final Object lock = new Object();
        final boolean[] state = new boolean[2];
        Thread waiter = new Thread() {
            public void run() {
                synchronized (lock) {
                    try {
                        state[0] = true;
                        lock.wait(60000);
                        state[1] = true;
                    } catch (InterruptedException e) {
                    }
                }
            }
        };
        waiter.start();
        long start = System.currentTimeMillis();
        synchronized (lock) {
            // The waiter sets its flag and waits under the lock: once it is set, it is waiting.
            while (!state[0])
                lock.wait(10);
            lock.notify();
        }
        waiter.join();
        System.out.println("notify woke the timed waiter: " + state[1] + ", soon: "
                + (System.currentTimeMillis() - start < 30000));
    }

    static void joinWaitsForTheEnd() throws InterruptedException {
        final int[] steps = new int[1];
        Thread worker = new Thread() {
            public void run() {
                for (int i = 0; i < 100; i++) {
                    steps[0]++;
                    Thread.yield();
                }
            }
        };
        worker.start();
        worker.join();
        System.out.println("joined after " + steps[0] + " steps, alive: " + worker.isAlive());
    }

    static void interruptEndsAWaitAndASleep() throws InterruptedException {
        final Object lock = new Object();
        final String[] seen = new String[2];
        Thread waiter = new Thread() {
            public void run() {
                try {
                    synchronized (lock) {
                        lock.wait();
                    }
                    seen[0] = "woken";
                } catch (InterruptedException e) {
                    seen[0] = e.getClass().getName() + ", flag " + isInterrupted();
                }
                try {
                    Thread.sleep(60000);
                    seen[1] = "slept";
                } catch (InterruptedException e) {
                    seen[1] = e.getClass().getName();
                }
            }
        };
        waiter.start();
        Thread.sleep(50);
        waiter.interrupt();
        Thread.sleep(50);
        waiter.interrupt();
        waiter.join();
        System.out.println("wait: " + seen[0] + "; sleep: " + seen[1]);
    }

    static void stopRaisesThreadDeath() throws InterruptedException {
        final String[] seen = new String[1];
        final Object lock = new Object();
        Thread looper = new Thread() {
            public void run() {
                try {
                    for (long i = 0;; i++) {
                        if (i % 100000 == 0)
                            Thread.yield();
                    }
                } catch (ThreadDeath death) {
                    seen[0] = death.getClass().getName();
                    throw death;
                }
            }
        };
        looper.start();
        Thread.sleep(50);
        looper.stop();
        looper.join();
        System.out.println("stopped: " + seen[0] + ", alive: " + looper.isAlive());
    }

    static void stopThenInterruptRaisesTheStop() throws InterruptedException {
        final Object lock = new Object();
        final String[] seen = new String[1];
        Thread waiter = new Thread() {
            public void run() {
                try {
                    synchronized (lock) {
                        lock.wait();
                    }
                    seen[0] = "woken";
                } catch (InterruptedException e) {
                    seen[0] = e.getClass().getName();
                } catch (ThreadDeath death) {
                    seen[0] = death.getClass().getName();
                }
            }
        };
        waiter.start();
        Thread.sleep(50);
        synchronized (lock) {
            waiter.stop();
            waiter.interrupt();
        }
        waiter.join();
        System.out.println("stopped, then interrupted: " + seen[0]);
    }

    static class Holder {
        synchronized String keep(String text, int[] number) {
            return text + number[0];
        }
    }

    // Each call makes the monitor of a new object while its arguments wait to be taken.
    static void synchronizedCallsKeepTheirArguments() {
        int kept = 0;
        for (int i = 0; i < 300; i++) {
            if (new Holder().keep("call " + i + " ", new int[] {i}).equals("call " + i + " " + i))
                kept++;
        }
        System.out.println("synchronized calls that kept their arguments: " + kept);
    }

    public static void main(String[] args) throws InterruptedException {
        synchronizedCallsKeepTheirArguments();
        producerAndConsumer();
        timedWaitEndsByItself();
        notifyWakesATimedWaiter();
        joinWaitsForTheEnd();
        interruptEndsAWaitAndASleep();
        stopRaisesThreadDeath();
        stopThenInterruptRaisesTheStop();
    }
}
