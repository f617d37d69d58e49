import java.io.IOException;
import java.io.PipedInputStream;
import java.io.PipedOutputStream;
import java.io.PipedReader;
import java.io.PipedWriter;

/**
 * Pipes between two threads, of bytes and of chars: more than the buffer holds passes in
 * order, the reader sees the end when the writer closes, and misuse gives IOException.
 */
public class IoPipes {
    static final int COUNT = 5000;

    static void bytes() throws Exception {
        final PipedOutputStream out = new PipedOutputStream();
        PipedInputStream in = new PipedInputStream(out);
        Thread writer = new Thread() {
            public void run() {
                try {
                    byte[] chunk = new byte[300];
                    for (int i = 0; i < COUNT;) {
                        if (i % 7 == 0) {
                            out.write(i & 0xff);
                            i++;
                        } else {
                            int n = Math.min(chunk.length, COUNT - i);
                            for (int j = 0; j < n; j++)
                                chunk[j] = (byte) (i + j);
                            out.write(chunk, 0, n);
                            i += n;
                        }
                    }
                    out.close();
                } catch (IOException e) {
                    System.out.println("writer " + e.getMessage());
                }
            }
        };
        writer.start();
        byte[] buf = new byte[123];
        int total = 0;
        boolean ordered = true;
        for (int n; (n = in.read(buf, 0, buf.length)) != -1;) {
            for (int j = 0; j < n; j++)
                ordered &= buf[j] == (byte) (total + j);
            total += n;
        }
        writer.join();
        System.out.println("bytes " + total + " " + ordered + " " + in.read() + " " + in.available());
        in.close();
    }

    static void chars() throws Exception {
        final PipedWriter out = new PipedWriter();
        final PipedReader in = new PipedReader();
        in.connect(out);
        final String text = "\u65e5\u672c\u8a9e text, ";
        Thread writer = new Thread() {
            public void run() {
                try {
                    for (int i = 0; i < 200; i++)
                        out.write(text + i + "\n");
                    out.write('!');
                    out.flush();
                    out.close();
                } catch (IOException e) {
                    System.out.println("writer " + e.getMessage());
                }
            }
        };
        writer.start();
        StringBuffer got = new StringBuffer();
        char[] buf = new char[50];
        for (int n; (n = in.read(buf)) != -1;)
            got.append(buf, 0, n);
        writer.join();
        StringBuffer expected = new StringBuffer();
        for (int i = 0; i < 200; i++)
            expected.append(text + i + "\n");
        expected.append('!');
        System.out.println("chars " + got.length() + " " + got.toString().equals(expected.toString())
                + " " + in.ready());
    }

    static void misuse() throws Exception {
        PipedOutputStream lone = new PipedOutputStream();
        try {
            lone.write(1);
        } catch (IOException e) {
            System.out.println("unconnected write: " + e.getMessage());
        }
        try {
            new PipedInputStream().read();
        } catch (IOException e) {
            System.out.println("unconnected read: " + e.getMessage());
        }
        PipedInputStream in = new PipedInputStream(lone);
        try {
            lone.connect(new PipedInputStream());
        } catch (IOException e) {
            System.out.println("connected twice: " + e.getMessage());
        }
        try {
            new PipedOutputStream(in);
        } catch (IOException e) {
            System.out.println("sink taken: " + e.getMessage());
        }
        lone.write(new byte[] {5, 6, 7}, 1, 2);
        System.out.println("buffered " + in.available() + " " + in.read() + " " + in.available());
        in.close();
        try {
            lone.write(1);
        } catch (IOException e) {
            System.out.println("reader closed: " + e.getMessage());
        }
        final PipedOutputStream out = new PipedOutputStream();
        PipedInputStream abandoned = new PipedInputStream(out);
        Thread writer = new Thread() {
            public void run() {
                try {
                    out.write(42);
                } catch (IOException e) {
                    System.out.println("writer " + e.getMessage());
                }
            }
        };
        writer.start();
        writer.join();
        System.out.println("left by a writer " + abandoned.read());
        try {
            abandoned.read();
        } catch (IOException e) {
            System.out.println("writer gone: " + e.getMessage());
        }
        final PipedInputStream sink = new PipedInputStream();
        PipedOutputStream source = new PipedOutputStream(sink);
        source.write(1);
        Thread reader = new Thread() {
            public void run() {
                try {
                    sink.read();
                } catch (IOException e) {
                    System.out.println("reader " + e.getMessage());
                }
            }
        };
        reader.start();
        reader.join();
        try {
            source.write(2);
        } catch (IOException e) {
            System.out.println("reader gone: " + e.getMessage());
        }
        PipedWriter w = new PipedWriter();
        try {
            w.write('x');
        } catch (IOException e) {
            System.out.println("unconnected writer: " + e.getMessage());
        }
        PipedReader r = new PipedReader(w);
        w.close();
        System.out.println("closed writer " + r.read());
        try {
            lone.write(null, 0, 1);
        } catch (NullPointerException e) {
            System.out.println("null bytes: " + e.getClass().getName());
        }
    }

    public static void main(String[] args) throws Exception {
        bytes();
        chars();
        misuse();
    }
}
