import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.util.Vector;

/** Allocates far more than the heap holds while a long list, finalisers and a class loader live. */
public class Memory {
    static class Node {
        Node next;
        int value;
    }

    static class Finalizable {
        protected void finalize() {
            finalized++;
        }
    }

    /** Defines one class from the class path's bytes, and says when it is finalised. */
    static class Loader extends ClassLoader {
        protected void finalize() {
            loaderFinalized = true;
        }

        Class define(String name) throws Exception {
            InputStream in = getSystemResourceAsStream(name + ".class");
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            for (int b; (b = in.read()) >= 0;)
                bytes.write(b);
            byte[] data = bytes.toByteArray();
            return defineClass(name, data, 0, data.length);
        }
    }

    static int finalized;
    static boolean loaderFinalized;
    static Object garbage;

    static void collect() {
        for (int i = 0; i < 20; i++) {
            garbage = new byte[100000];
            System.gc();
            System.runFinalization();
            try {
                Thread.sleep(5);
            } catch (InterruptedException e) {
            }
        }
    }

    static void keepsAMillionNodeList() {
        Node head = null;
        for (int i = 0; i < 1000000; i++) {
            Node node = new Node();
            node.value = i;
            node.next = head;
            head = node;
            garbage = new int[i % 64];
            if (i % 1000 == 0)
                garbage = new byte[200000];
        }
        int count = 0;
        boolean inOrder = true;
        for (Node node = head; node != null; node = node.next) {
            if (node.value != 999999 - count)
                inOrder = false;
            count++;
        }
        System.out.println("list of " + count + " nodes, in order: " + inOrder);
    }

    static void runsFinalisers() {
        for (int i = 0; i < 1000; i++)
            garbage = new Finalizable();
        garbage = null;
        for (int round = 0; round < 50 && finalized < 1000; round++)
            collect();
        System.out.println("finalised: " + finalized);
    }

    static Object arrayOfADroppedLoadersClass() throws Exception {
        Loader loader = new Loader();
        Class payload = loader.define("MemoryPayload");
        Maker maker = (Maker) payload.newInstance();
        System.out.println("defined " + payload.getName() + " in its own loader: "
                + (payload.getClassLoader() == loader) + " " + (payload != MemoryPayload.class));
        Object array = maker.emptyArray();
        System.out.println("its empty array: " + maker.isMine(array));
        return array;
    }

    static void unloadsADroppedLoader() throws Exception {
        Object array = arrayOfADroppedLoadersClass();
        for (int round = 0; round < 5 && !loaderFinalized; round++)
            collect();
        System.out.println("loader finalised while an empty array of its class lives: "
                + loaderFinalized);
        System.out.println("the array lives: " + (array instanceof Object[]) + " "
                + ((Object[]) array).length);
        array = null;
        for (int round = 0; round < 50 && !loaderFinalized; round++)
            collect();
        System.out.println("loader finalised once the array is dropped: " + loaderFinalized);
    }

    static void survivesOutOfMemory() {
        try {
            garbage = new int[Integer.MAX_VALUE / 2];
            System.out.println("a huge array was made");
        } catch (OutOfMemoryError e) {
            System.out.println("huge array: " + e.getClass().getName());
        }
        Vector kept = new Vector();
        Throwable caught = null;
        try {
            while (true)
                kept.addElement(new long[16384]);
        } catch (OutOfMemoryError e) {
            caught = e;
        }
        int filled = kept.size();
        kept = null;
        System.out.println("filling the heap: " + caught.getClass().getName() + " after more than "
                + "ten blocks: " + (filled > 10));
        collect();
        Node list = null;
        for (int i = 0; i < 10000; i++) {
            Node node = new Node();
            node.next = list;
            node.value = i;
            list = node;
        }
        System.out.println("after it: " + list.value + " " + new StringBuffer("still ").append("running"));
    }

    public static void main(String[] args) throws Exception {
        keepsAMillionNodeList();
        runsFinalisers();
        unloadsADroppedLoader();
        survivesOutOfMemory();
    }
}
