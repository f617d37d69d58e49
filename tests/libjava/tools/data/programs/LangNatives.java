import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.RandomAccessFile;

/** Strings, numbers, characters, arrays, threads and files through the library's natives. */
public class LangNatives {
    static void show(String label, Object value) {
        System.out.println(label + ": " + value);
    }

    static void strings() {
        StringBuffer b = new StringBuffer();
        b.append("Java").append(' ').append(42).append(" ").append(true).append(-7L);
        String built = b.toString();
        show("built", built);
        show("indexOf", built.indexOf("42") + " " + built.indexOf('a', 2) + " " + built.lastIndexOf('a'));
        show("empty", "abc".indexOf("", 1) + " " + "abc".indexOf("", 0) + " " + "abc".indexOf("c", 9));
        show("case", built.toUpperCase() + " " + built.toLowerCase());
        show("replace", "banana".replace('a', 'o') + " " + "banana".replace('z', 'o'));
        show("region", "Hello".regionMatches(true, 1, "XELL", 1, 3) + " " + "Hello".regionMatches(1, "ELL", 0, 3));
        show("compare", "apple".compareTo("apricot") + " " + "b".compareTo("a") + " " + "ab".compareTo("abc"));
        String literal = "java";
        String fresh = new String(new char[] {'j', 'a', 'v', 'a'});
        show("intern", (fresh.intern() == literal) + " " + (fresh == literal));
        show("charAt", "日本語".charAt(1) == '\u672c' ? "ok" : "wrong");
        show("hash", "日本語テキスト".hashCode() + " " + "hello".hashCode());
        show("bytes", new String(new byte[] {72, 105}, 0) + " " + "abc".getBytes().length);
    }

    static void numbers() {
        show("sqrt", Math.sqrt(2.0) == 1.4142135623730951 ? "exact" : "off");
        show("log", Double.isNaN(Math.log(-1.0)) + " " + Double.isInfinite(Math.log(0.0)));
        show("floor", (int) Math.floor(-2.5) + " " + (int) Math.ceil(-2.5) + " " + (long) Math.pow(2, 40));
        show("trig", (Math.sin(0.0) == 0.0) + " " + (Math.cos(0.0) == 1.0) + " " + (Math.atan2(1, 1) == Math.PI / 4));
        show("bits", Integer.toHexString(Float.floatToIntBits(0.0f / 0.0f)) + " "
                + Long.toHexString(Double.doubleToLongBits(-0.0)) + " "
                + Float.intBitsToFloat(0x3fc00000) + " " + Double.longBitsToDouble(0x4000000000000000L));
        show("remainder", Math.IEEEremainder(5, 3) + " " + Math.IEEEremainder(5, 2));
    }

    static void characters() {
        show("letters", Character.isLetterOrDigit('x') + " " + Character.isLetterOrDigit('7') + " "
                + Character.isLetterOrDigit('-') + " " + Character.isLetterOrDigit('\u3042'));
        show("types", Character.getType('A') + " " + Character.getType('a') + " " + Character.getType('1')
                + " " + Character.getType(' ') + " " + Character.getType('\u01c5'));
        show("cases", Character.toUpperCase('q') + " " + (int) Character.toLowerCase('\u03a3') + " "
                + (int) Character.toTitleCase('\u01c6') + " " + (int) Character.toUpperCase('\u0131'));
        show("values", Character.getNumericValue('7') + " " + Character.digit('f', 16) + " "
                + Character.getNumericValue('\u0663'));
    }

    static void arrays() {
        int[] ints = {1, 2, 3, 4, 5};
        System.arraycopy(ints, 0, ints, 1, 4);
        show("overlap", ints[0] + "" + ints[1] + ints[2] + ints[3] + ints[4]);
        Object[] mixed = {"text", new Integer(3)};
        String[] strings = new String[2];
        try {
            System.arraycopy(mixed, 0, strings, 0, 2);
        } catch (ArrayStoreException e) {
            show("store", e.getClass().getName() + " " + strings[0] + " " + strings[1]);
        }
        try {
            System.arraycopy(ints, 3, ints, 0, 3);
        } catch (ArrayIndexOutOfBoundsException e) {
            show("bounds", e.getClass().getName());
        }
        int[] copy = (int[]) ints.clone();
        show("clone", (copy != ints) + " " + copy.length + " " + copy[4]);
        Object o = new Object();
        show("identity", (System.identityHashCode(o) == System.identityHashCode(o)) + " " + System.identityHashCode(null));
        show("class", ints.getClass().getName() + " " + new String[0][0].getClass().getName() + " " + "x".getClass().getName());
    }

    static void threads() throws InterruptedException {
        Thread t = new Thread();
        t.interrupt();
        show("interrupted", t.isInterrupted() + " " + t.isAlive());
        final int[] seen = new int[1];
        Thread worker = new Thread() {
            public void run() {
                seen[0] = 7;
            }
        };
        worker.start();
        worker.join();
        show("joined", seen[0] + " " + worker.isAlive());
        try {
            Thread.sleep(-1);
        } catch (IllegalArgumentException e) {
            show("sleep", e.getClass().getName());
        }
    }

    static void files(String folder) throws IOException {
        File file = new File(folder, "natives-test.txt");
        FileOutputStream out = new FileOutputStream(file);
        out.write("hello\nworld".getBytes());
        out.write('!');
        out.close();
        show("exists", file.exists() + " " + file.length() + " " + file.isFile() + " " + file.isDirectory());
        FileInputStream in = new FileInputStream(file);
        byte[] buffer = new byte[64];
        show("skip", in.skip(2) + " " + in.available());
        int count = in.read(buffer);
        show("read", count + " " + new String(buffer, 0, count));
        show("end", in.read() + " " + in.read(buffer, 0, 0));
        in.close();
        RandomAccessFile random = new RandomAccessFile(file, "rw");
        random.seek(6);
        show("random", (char) random.read() + " " + random.getFilePointer() + " " + random.length());
        random.seek(0);
        random.write('J');
        random.close();
        in = new FileInputStream(file);
        count = in.read(buffer);
        in.close();
        show("rewritten", new String(buffer, 0, 5));
        show("missing", new File("no-such-file").exists() + " " + new File("no-such-file").length());
        try {
            new FileInputStream(new File(folder, "no-such-file"));
        } catch (FileNotFoundException e) {
            show("open", e.getClass().getName());
        }
        // A name with a NUL in it names no file, not the file named by the part before the NUL.
        File cut = new File(folder, "natives-test.txt\u0000.bak");
        show("nul", cut.exists() + " " + cut.length() + " " + cut.isFile() + " " + cut.canRead());
        try {
            new FileInputStream(cut);
        } catch (FileNotFoundException e) {
            show("nul open", e.getClass().getName());
        }
        show("deleted", file.delete() + " " + file.exists());
    }

    public static void main(String[] args) throws Exception {
        strings();
        numbers();
        characters();
        arrays();
        threads();
        // The folder is the program's argument: a folder of the device that may be written.
        files(args[0]);
    }
}
