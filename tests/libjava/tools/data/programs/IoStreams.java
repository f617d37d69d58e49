import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.BufferedReader;
import java.io.BufferedWriter;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.CharArrayReader;
import java.io.CharArrayWriter;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.EOFException;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.FileReader;
import java.io.FileWriter;
import java.io.FilenameFilter;
import java.io.FilterReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.InterruptedIOException;
import java.io.LineNumberInputStream;
import java.io.LineNumberReader;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.PrintStream;
import java.io.PrintWriter;
import java.io.PushbackInputStream;
import java.io.PushbackReader;
import java.io.RandomAccessFile;
import java.io.Reader;
import java.io.SequenceInputStream;
import java.io.StringBufferInputStream;
import java.io.StringReader;
import java.io.StringWriter;
import java.io.UTFDataFormatException;
import java.io.Writer;
import java.util.Properties;
import java.util.Vector;

/**
 * Byte and character streams, readers and writers over files of a folder given as the argument,
 * and over memory: what they read back, their lengths, marks, line numbers and failures. Files
 * hold no line separator of the system's, and those in the default encoding only ASCII, so that
 * they are the same everywhere.
 */
public class IoStreams {
    static void show(String label, Object value) {
        System.out.println(label + ": " + value);
    }

    static String hex(byte[] bytes, int count) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < count; i++) {
            String h = Integer.toHexString(bytes[i] & 0xff);
            sb.append(h.length() == 1 ? "0" + h : h);
        }
        return sb.toString();
    }

    static String visible(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 0x20 || c > 0x7e)
                sb.append("\\u").append(Integer.toHexString(c));
            else
                sb.append(c);
        }
        return sb.toString();
    }

    static byte[] contents(File file) throws IOException {
        FileInputStream in = new FileInputStream(file);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] chunk = new byte[7];
        for (int n; (n = in.read(chunk)) != -1;)
            out.write(chunk, 0, n);
        in.close();
        return out.toByteArray();
    }

    static void textFiles(File folder) throws IOException {
        File file = new File(folder, "lines.txt");
        Writer w = new BufferedWriter(new FileWriter(file), 4);
        w.write("first\r\nsecond\rthird\n\nfifth");
        w.write(new char[] {' ', 'e', 'n', 'd'}, 1, 3);
        w.close();
        FileWriter more = new FileWriter(file.getPath(), true);
        more.write("\r\nlast\n!", 0, 7);
        more.close();
        show("written", file.length() + " " + file.exists() + " " + file.isFile());
        BufferedReader r = new BufferedReader(new FileReader(file), 3);
        StringBuffer lines = new StringBuffer();
        for (String line; (line = r.readLine()) != null;)
            lines.append('[').append(visible(line)).append(']');
        show("lines", lines + " " + r.readLine() + " " + r.read());
        r.close();
        try {
            r.read();
        } catch (IOException e) {
            show("closed", e.getClass().getName() + " " + e.getMessage());
        }

        LineNumberReader numbered = new LineNumberReader(new FileReader(file));
        StringBuffer chars = new StringBuffer();
        for (int i = 0; i < 14; i++)
            chars.append(visible(String.valueOf((char) numbered.read())));
        show("numbered read", chars + " line " + numbered.getLineNumber());
        numbered.mark(100);
        String marked = numbered.readLine();
        int atMark = numbered.getLineNumber();
        numbered.reset();
        show("numbered mark", marked + " " + atMark + " " + numbered.getLineNumber() + " "
                + numbered.readLine() + " " + numbered.readLine() + " " + numbered.readLine());
        char[] rest = new char[64];
        int n = numbered.read(rest, 0, rest.length);
        show("numbered rest", n + " [" + visible(new String(rest, 0, n)) + "] line "
                + numbered.getLineNumber());
        numbered.setLineNumber(100);
        show("numbered end", numbered.readLine() + " " + numbered.getLineNumber());
        numbered.close();

        LineNumberReader skipping = new LineNumberReader(new StringReader("a\r\nb\rc\nd\n"));
        show("numbered skip", skipping.skip(5) + " " + skipping.getLineNumber() + " "
                + (char) skipping.read() + " " + skipping.skip(10) + " " + skipping.getLineNumber());
        show("deleted", file.delete() + " " + file.exists() + " " + file.delete());
    }

    static void encodedFiles(File folder) throws IOException {
        // ISO-2022-JP has neither the accented letter nor the half-width kana; what stands for
        // them is a program of its own.
        String text = "A\u00e9\u65e5\u672c\u8a9e\u3042\u30a2\uff71~\\";
        String[] encodings = {"UTF8", "SJIS", "EUC_JP", "ISO8859_1", "Cp1252", "ISO2022JP"};
        File file = new File(folder, "encoded.txt");
        for (int i = 0; i < encodings.length; i++) {
            if (encodings[i].equals("ISO2022JP"))
                text = "A\u65e5\u672c\u8a9e\u3042\u30a2~\\";
            OutputStreamWriter w = new OutputStreamWriter(new FileOutputStream(file), encodings[i]);
            w.write(text);
            w.close();
            byte[] bytes = contents(file);
            InputStreamReader r = new InputStreamReader(new FileInputStream(file), encodings[i]);
            char[] back = new char[32];
            int n = r.read(back);
            r.close();
            show("encoded " + encodings[i], hex(bytes, bytes.length) + " "
                    + visible(new String(back, 0, n)));
        }
        file.delete();
    }

    static void dataFiles(File folder) throws IOException {
        File file = new File(folder, "data.bin");
        DataOutputStream out =
                new DataOutputStream(new BufferedOutputStream(new FileOutputStream(file), 5));
        out.writeBoolean(true);
        out.writeByte(-129);
        out.writeShort(0x18000);
        out.writeChar('\u3042');
        out.writeInt(Integer.MIN_VALUE);
        out.writeLong(Long.MAX_VALUE);
        out.writeFloat(Float.NaN);
        out.writeFloat(-0.0f);
        out.writeDouble(Double.MIN_VALUE);
        out.writeDouble(Double.NEGATIVE_INFINITY);
        out.writeUTF("a\u0000\u00e9\u65e5\ud800");
        out.writeChars("hi");
        out.writeBytes("\u3042z");
        out.write(new byte[] {1, 2, 3}, 1, 2);
        show("data size", out.size() + "");
        out.close();
        byte[] bytes = contents(file);
        show("data bytes", hex(bytes, bytes.length));
        DataInputStream in = new DataInputStream(new BufferedInputStream(new FileInputStream(file), 3));
        show("data read", in.readBoolean() + " " + in.readByte() + " " + in.readShort() + " "
                + (int) in.readChar() + " " + in.readInt() + " " + in.readLong() + " "
                + in.readFloat() + " " + in.readFloat() + " " + in.readDouble() + " "
                + in.readDouble());
        show("data text", visible(in.readUTF()) + " " + in.readChar() + in.readChar() + " "
                + in.readUnsignedByte() + " " + (char) in.readUnsignedByte() + " "
                + in.readUnsignedShort());
        try {
            in.readInt();
        } catch (EOFException e) {
            show("data end", e.getClass().getName() + " " + in.read());
        }
        in.close();

        byte[] badUtf = {0, 2, (byte) 0xc3, 0x41};
        try {
            new DataInputStream(new ByteArrayInputStream(badUtf)).readUTF();
        } catch (UTFDataFormatException e) {
            show("bad utf", e.getClass().getName());
        }
        byte[] shortUtf = {0, 5, 0x41};
        try {
            new DataInputStream(new ByteArrayInputStream(shortUtf)).readUTF();
        } catch (EOFException e) {
            show("short utf", e.getClass().getName());
        }
        DataInputStream lines =
                new DataInputStream(new ByteArrayInputStream("one\r\ntwo\rthree\n".getBytes()));
        show("data lines", lines.readLine() + " " + lines.readLine() + " " + lines.readLine() + " "
                + lines.readLine());
        byte[] full = new byte[4];
        DataInputStream few = new DataInputStream(new ByteArrayInputStream(new byte[] {9, 8, 7}));
        show("skipBytes", few.skipBytes(1) + "");
        try {
            few.readFully(full);
        } catch (EOFException e) {
            show("readFully", e.getClass().getName() + " " + full[0] + " " + full[1]);
        }
        file.delete();
    }

    static void randomAccess(File folder) throws IOException {
        File file = new File(folder, "random.bin");
        RandomAccessFile f = new RandomAccessFile(file, "rw");
        f.writeInt(0x01020304);
        f.writeUTF("line");
        f.writeBytes("one\ntwo\r\nthree");
        show("random length", f.length() + " " + f.getFilePointer());
        f.seek(2);
        show("random short", f.readShort() + " " + f.readUTF() + " " + f.readLine() + " "
                + f.readLine() + " " + f.readLine() + " " + f.readLine());
        f.seek(1);
        f.writeByte(0x7f);
        f.seek(0);
        show("random int", Integer.toHexString(f.readInt()) + " " + f.skipBytes(3) + " "
                + f.getFilePointer());
        f.seek(100);
        show("random past end", f.read() + " " + f.length());
        f.write(1);
        show("random grown", f.length() + " " + f.getFilePointer());
        try {
            f.seek(-1);
        } catch (IOException e) {
            show("random seek", e.getClass().getName());
        }
        f.close();
        RandomAccessFile reading = new RandomAccessFile(file.getPath(), "r");
        try {
            reading.write(1);
        } catch (IOException e) {
            show("random read only", e.getClass().getName());
        }
        reading.seek(95);
        try {
            reading.readLong();
        } catch (EOFException e) {
            show("random eof", e.getClass().getName());
        }
        reading.close();
        try {
            new RandomAccessFile(file, "w");
        } catch (IllegalArgumentException e) {
            show("random mode", e.getClass().getName());
        }
        try {
            new RandomAccessFile(new File(folder, "none/none.bin"), "r");
        } catch (IOException e) {
            show("random missing", e.getClass().getName());
        }
        file.delete();
    }

    static void folders(File folder) throws IOException {
        File dir = new File(folder, "io-folder");
        show("mkdir", dir.mkdir() + " " + dir.isDirectory() + " " + dir.mkdir() + " " + dir.getName());
        String[] names = {"b.txt", "a.txt", "c.dat", "sub"};
        for (int i = 0; i < 3; i++) {
            FileOutputStream out = new FileOutputStream(new File(dir, names[i]));
            out.write(i);
            out.close();
        }
        new File(dir, "sub").mkdir();
        show("list", sorted(dir.list()));
        show("filtered", sorted(dir.list(new FilenameFilter() {
            public boolean accept(File d, String name) {
                return name.endsWith(".txt");
            }
        })));
        File from = new File(dir, "a.txt");
        File to = new File(dir, "z.txt");
        show("rename", from.renameTo(to) + " " + from.exists() + " " + to.exists() + " "
                + to.length() + " " + (to.lastModified() > 0) + " " + from.lastModified());
        show("file tests", to.canRead() + " " + to.canWrite() + " " + dir.isFile() + " "
                + new File(dir, "nothing").isDirectory() + " " + new File("x.txt").isAbsolute()
                + " " + new File(dir, "sub").getName());
        show("delete full", dir.delete() + " " + dir.exists());
        String[] left = dir.list();
        for (int i = 0; i < left.length; i++)
            new File(dir, left[i]).delete();
        show("delete empty", dir.delete() + " " + dir.exists() + " " + dir.list());
        show("mkdirs", new File(dir, "x" + File.separator + "y").mkdirs() + " "
                + new File(new File(dir, "x"), "y").isDirectory());
        new File(new File(dir, "x"), "y").delete();
        new File(dir, "x").delete();
        dir.delete();
        try {
            new FileOutputStream(new File(dir, "gone.txt"));
        } catch (IOException e) {
            show("no folder", e.getClass().getName());
        }
        try {
            new FileReader(new File(folder, "no-such.txt"));
        } catch (FileNotFoundException e) {
            show("no file", e.getClass().getName());
        }

        File props = new File(folder, "settings.properties");
        Properties p = new Properties();
        p.put("name", "Brim lark");
        p.put("path", "C:\\My Documents\\x=y");
        FileOutputStream out = new FileOutputStream(props);
        p.save(out, "settings");
        out.close();
        Properties back = new Properties();
        FileInputStream in = new FileInputStream(props);
        back.load(in);
        in.close();
        show("properties file", back.getProperty("name") + " | " + back.getProperty("path") + " "
                + back.size());
        props.delete();
    }

    static String sorted(String[] names) {
        Vector v = new Vector();
        for (int i = 0; i < names.length; i++) {
            int at = 0;
            while (at < v.size() && ((String) v.elementAt(at)).compareTo(names[i]) < 0)
                at++;
            v.insertElementAt(names[i], at);
        }
        return v.toString();
    }

    static void sequences(File folder) throws IOException {
        File one = new File(folder, "one.bin");
        File two = new File(folder, "two.bin");
        FileOutputStream out = new FileOutputStream(one);
        out.write("abc".getBytes());
        out.close();
        out = new FileOutputStream(two);
        out.close();
        Vector streams = new Vector();
        streams.addElement(new FileInputStream(one));
        streams.addElement(new FileInputStream(two));
        streams.addElement(new ByteArrayInputStream("de\rf\r\ng\n".getBytes()));
        SequenceInputStream seq = new SequenceInputStream(streams.elements());
        byte[] buf = new byte[16];
        show("sequence", seq.read(buf, 0, 2) + " " + seq.available() + " " + seq.read(buf, 2, 10)
                + " " + seq.read(buf, 3, 1) + " " + new String(buf, 0, 4));
        LineNumberInputStream lines = new LineNumberInputStream(seq);
        StringBuffer sb = new StringBuffer();
        for (int c; (c = lines.read()) != -1;)
            sb.append(visible(String.valueOf((char) c)));
        show("line numbers", sb + " " + lines.getLineNumber() + " " + seq.read(buf, 0, 1));
        seq.close();
        show("two streams", new String(read(new SequenceInputStream(new FileInputStream(two),
                new FileInputStream(one)))));
        one.delete();
        two.delete();

        BufferedInputStream marked = new BufferedInputStream(
                new ByteArrayInputStream("0123456789".getBytes()), 2);
        // How much one read or skip takes from a small buffer differs between releases.
        marked.read();
        marked.mark(5);
        StringBuffer once = new StringBuffer();
        for (int i = 0; i < 5; i++)
            once.append((char) marked.read());
        marked.reset();
        StringBuffer again = new StringBuffer();
        for (int i = 0; i < 6; i++)
            again.append((char) marked.read());
        show("buffered mark", once + " " + again + " " + marked.markSupported());
        PushbackInputStream back =
                new PushbackInputStream(new ByteArrayInputStream("xyz".getBytes()), 2);
        int x = back.read();
        back.unread(x);
        back.unread('w');
        try {
            back.unread('v');
        } catch (IOException e) {
            show("pushback full", e.getClass().getName());
        }
        show("pushback", new String(read(back)) + " " + back.markSupported());
        StringBufferInputStream old = new StringBufferInputStream("\u3042bc");
        show("string buffer stream", old.available() + " " + old.read() + " " + old.skip(5) + " "
                + old.read());
        old.reset();
        show("string buffer again", old.read(new byte[2], 0, 2) + " " + old.available());
    }

    static byte[] read(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        for (int c; (c = in.read()) != -1;)
            out.write(c);
        in.close();
        return out.toByteArray();
    }

    static class Upper extends FilterReader {
        Upper(Reader in) {
            super(in);
        }

        public int read() throws IOException {
            int c = super.read();
            return c == -1 ? c : Character.toUpperCase((char) c);
        }

        public int read(char[] b, int off, int len) throws IOException {
            int n = super.read(b, off, len);
            for (int i = off; i < off + n; i++)
                b[i] = Character.toUpperCase(b[i]);
            return n;
        }
    }

    static void memory() throws IOException {
        CharArrayWriter w = new CharArrayWriter(1);
        w.write('a');
        w.write("xbcdx", 1, 3);
        w.write(new char[] {'e', 'f'});
        StringWriter copy = new StringWriter();
        w.writeTo(copy);
        show("char array writer", w.size() + " " + w + " " + copy + " " + w.toCharArray().length);
        w.reset();
        w.write("z");
        show("after reset", w.toString());
        try {
            w.write(new char[2], 1, 2);
        } catch (IndexOutOfBoundsException e) {
            show("writer bounds", e.getClass().getName());
        }

        char[] chars = "0123456789".toCharArray();
        CharArrayReader r = new CharArrayReader(chars, 2, 5);
        char[] two = new char[2];
        show("char array reader", r.read() + " " + r.read(two) + new String(two) + " "
                + r.ready() + " " + r.skip(10) + " " + r.read() + " " + r.read(two));
        r.reset();
        show("reader reset", (char) r.read() + "");
        CharArrayReader tail = new CharArrayReader(chars, 8, 5);
        show("reader tail", (char) tail.read() + "" + (char) tail.read() + " " + tail.read());
        r.close();
        try {
            r.read();
        } catch (IOException e) {
            show("reader closed", e.getMessage());
        }

        PushbackReader p = new PushbackReader(new StringReader("hello"), 3);
        char[] five = new char[5];
        int n = p.read(five, 0, 2);
        p.unread(five, 0, 2);
        p.unread('>');
        try {
            p.unread('!');
        } catch (IOException e) {
            show("pushback reader full", e.getMessage());
        }
        n = p.read(five);
        show("pushback reader", n + " " + new String(five, 0, n) + " " + (char) p.read() + " "
                + p.ready() + " " + p.markSupported());
        try {
            p.mark(1);
        } catch (IOException e) {
            show("pushback reader mark", e.getClass().getName());
        }
        p.close();
        try {
            p.read();
        } catch (IOException e) {
            show("pushback reader closed", e.getClass().getName());
        }

        Upper upper = new Upper(new StringReader("quiet words"));
        char[] some = new char[5];
        upper.read(some);
        show("filter reader", new String(some) + (char) upper.read() + upper.skip(2)
                + (char) upper.read() + " " + upper.markSupported());

        StringWriter sw = new StringWriter();
        PrintWriter pw = new PrintWriter(sw);
        pw.print(1.5f);
        pw.print('c');
        pw.print(-3L);
        pw.print(new char[] {'[', ']'});
        pw.print((Object) null);
        pw.print(true);
        pw.write("abc", 1, 1);
        pw.flush();
        show("print writer", sw.toString() + " " + pw.checkError());
        sw.write("!");
        show("string writer", sw.getBuffer().length() + " " + sw);
    }

    /** A stream and a writer whose every write fails with the exception given. */
    static class Failing extends OutputStream {
        final IOException failure;

        Failing(IOException failure) {
            this.failure = failure;
        }

        public void write(int b) throws IOException {
            throw failure;
        }
    }

    static class FailingWriter extends Writer {
        final IOException failure;

        FailingWriter(IOException failure) {
            this.failure = failure;
        }

        public void write(char[] b, int off, int len) throws IOException {
            throw failure;
        }

        public void flush() {
        }

        public void close() {
        }
    }

    /** A failed print sets the error flag; an interrupted one only interrupts the thread. */
    static void printFailures() {
        IOException[] failures = {new IOException("disk full"), new InterruptedIOException()};
        for (int i = 0; i < failures.length; i++) {
            PrintStream ps = new PrintStream(new Failing(failures[i]));
            ps.print("x");
            boolean psInterrupted = Thread.interrupted();
            ps.write('y');
            psInterrupted &= Thread.interrupted();
            PrintWriter pw = new PrintWriter(new FailingWriter(failures[i]));
            pw.println("x");
            boolean pwInterrupted = Thread.interrupted();
            pw.write(1);
            pwInterrupted &= Thread.interrupted();
            show("failing print " + failures[i].getClass().getName(), ps.checkError() + " "
                    + psInterrupted + " " + pw.checkError() + " " + pwInterrupted);
        }
    }

    public static void main(String[] args) throws IOException {
        File folder = new File(args[0]);
        textFiles(folder);
        encodedFiles(folder);
        dataFiles(folder);
        randomAccess(folder);
        folders(folder);
        sequences(folder);
        memory();
        printFailures();
    }
}
