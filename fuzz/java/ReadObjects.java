import java.io.FileInputStream;
import java.io.IOException;
import java.io.ObjectInputStream;
import java.io.OptionalDataException;

/**
 * Reads the serialization stream in the file that its argument names: every object, and the
 * primitive data between them, until the stream ends or fails. Each object is asked for its text
 * and hash, as a program that received it would.
 */
public class ReadObjects {
    /** Reads after this many objects are not tried. */
    private static final int MAX_READS = 64;

    public static void main(String[] args) throws IOException {
        FileInputStream file = new FileInputStream(args[0]);
        try {
            ObjectInputStream in = new ObjectInputStream(file);
            for (int i = 0; i < MAX_READS; i++) {
                try {
                    Object read = in.readObject();
                    if (read != null) {
                        read.hashCode();
                        read.toString();
                    }
                } catch (OptionalDataException e) {
                    if (e.eof || in.read() < 0)
                        return;
                }
            }
        } catch (Throwable e) {
            // Any exception is the stream's answer; only a crash of the machine is a finding.
        } finally {
            file.close();
        }
    }
}
