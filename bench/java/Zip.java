import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.zip.GZIPInputStream;
import java.util.zip.GZIPOutputStream;

// Deflate and inflate through the streams: the first file gzipped into the second, which is then
// read back into the third, as `gzip -c` and `gzip -dc` would do.
public class Zip {
    public static void main(String[] args) throws IOException {
        copy(new FileInputStream(args[0]), new GZIPOutputStream(new FileOutputStream(args[1])));
        copy(new GZIPInputStream(new FileInputStream(args[1])), new FileOutputStream(args[2]));
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        byte[] chunk = new byte[8192];
        int n;
        while ((n = in.read(chunk, 0, chunk.length)) != -1)
            out.write(chunk, 0, n);
        in.close();
        out.close();
    }
}
