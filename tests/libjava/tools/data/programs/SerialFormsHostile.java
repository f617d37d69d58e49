import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.ObjectInputStream;
import java.io.ObjectOutputStream;

/**
 * Streams of the library's own classes whose values lie: each object is written well, then one
 * value of its bytes is changed, and reading it must fail with the exception that the class
 * gives, leaving nothing half made. The expected lines are OpenJDK 17's, except where it lets a
 * NullPointerException or IllegalArgumentException out of the class's readObject, or gives a
 * plain IOException for a URL's unknown protocol: there this library refuses the stream with
 * InvalidObjectException, the format's own error.
 */
public class SerialFormsHostile {
    static byte[] write(Object o) throws Exception {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        ObjectOutputStream out = new ObjectOutputStream(bytes);
        out.writeObject(o);
        out.close();
        return bytes.toByteArray();
    }

    /** The stream with the first run of `from` at or after `start` replaced by `to`. */
    static byte[] replace(byte[] stream, int start, int[] from, int[] to) {
        for (int at = start; at + from.length <= stream.length; at++) {
            boolean match = true;
            for (int i = 0; i < from.length && match; i++)
                match = (stream[at + i] & 0xFF) == from[i];
            if (!match)
                continue;
            byte[] changed = new byte[stream.length - from.length + to.length];
            System.arraycopy(stream, 0, changed, 0, at);
            for (int i = 0; i < to.length; i++)
                changed[at + i] = (byte) to[i];
            System.arraycopy(stream, at + from.length, changed, at + to.length,
                    stream.length - at - from.length);
            return changed;
        }
        throw new IllegalArgumentException("nothing to replace");
    }

    /** Where the first object's values begin: after its class description's end marker. */
    static int afterDescription(byte[] stream) {
        for (int at = 4; at + 1 < stream.length; at++) {
            if (stream[at] == 0x78 && stream[at + 1] == 0x70)
                return at + 2;
        }
        throw new IllegalArgumentException("no class description");
    }

    static int[] text(String s) {
        int[] b = new int[s.length() + 3];
        b[0] = 0x74;
        b[1] = 0;
        b[2] = s.length();
        for (int i = 0; i < s.length(); i++)
            b[3 + i] = s.charAt(i);
        return b;
    }

    static void show(String what, byte[] stream) {
        String result;
        try {
            Object obj = new ObjectInputStream(new ByteArrayInputStream(stream)).readObject();
            result = "read " + obj;
        } catch (Throwable e) {
            result = e.getClass().getName();
        }
        System.out.println(what + ": " + result);
    }

    public static void main(String[] args) throws Exception {
        byte[] buffer = write(new StringBuffer("abc"));
        int values = afterDescription(buffer);
        show("a string buffer as it was written", buffer);
        show("a string buffer counting more characters than it holds",
                replace(buffer, values, new int[] {0, 0, 0, 3}, new int[] {0, 0, 0x10, 0}));
        show("a string buffer of a negative count",
                replace(buffer, values, new int[] {0, 0, 0, 3},
                        new int[] {0xff, 0xff, 0xff, 0xfd}));
        show("a string buffer without characters",
                replace(buffer, values, new int[] {0x75, 0x72}, new int[] {0x70}));

        java.util.BitSet set = new java.util.BitSet();
        set.set(5);
        byte[] bits = write(set);
        show("a bit set without words", replace(bits, afterDescription(bits),
                new int[] {0x75, 0x72}, new int[] {0x70}));

        byte[] file = write(new java.io.FilePermission("/tmp/x", "read"));
        show("a file permission as it was written", file);
        show("a file permission of an unknown action",
                replace(file, afterDescription(file), text("read"), text("fly!")));
        byte[] socket = write(new java.net.SocketPermission("localhost:80", "connect"));
        show("a socket permission of a bad port", replace(socket, 0, text("localhost:80"),
                text("localhost:8x")));
        byte[] property = write(new java.util.PropertyPermission("user.home", "read"));
        show("a property permission of an unknown action",
                replace(property, 0, text("read"), text("fly!")));
        byte[] runtime = write(new RuntimePermission("exitVM"));
        show("a runtime permission of an empty name",
                replace(runtime, 0, text("exitVM"), text("")));

        byte[] message = write(new java.text.MessageFormat("{0} and {1}"));
        int messageValues = afterDescription(message);
        show("a message format as it was written", message);
        show("a message format of more arguments than its arrays hold", replace(message,
                messageValues, new int[] {0, 0, 0, 1}, new int[] {0, 0, 0, 0x40}));
        show("a message format of a negative argument count", replace(message, messageValues,
                new int[] {0, 0, 0, 1}, new int[] {0xff, 0xff, 0xff, 0xf0}));

        byte[] url = write(new java.net.URL("http://example.com/a"));
        show("a URL without its protocol", replace(url, 0, text("http"), new int[] {0x70}));
        show("a URL of an unknown protocol", replace(url, 0, text("http"), text("nope")));
    }
}
