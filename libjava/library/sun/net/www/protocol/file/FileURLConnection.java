package sun.net.www.protocol.file;

import java.io.BufferedInputStream;
import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.util.Date;

/**
 * A connection to a file or folder of this machine. A file's content is its bytes; a folder's
 * is the names of its entries, one a line, as plain text. Reading is checked by the security
 * manager when the stream opens.
 */
public class FileURLConnection extends sun.net.www.URLConnection {
    private static final String FOLDER_TYPE = "text/plain";
    private static final String UNKNOWN_TYPE = "content/unknown";

    private final File file;
    private InputStream is;
    private boolean folder;

    protected FileURLConnection(URL u, File file) {
        super(u);
        this.file = file;
    }

    public void connect() throws IOException {
        if (connected) {
            return;
        }
        folder = file.isDirectory();
        if (folder) {
            SecurityManager security = System.getSecurityManager();
            if (security != null) {
                security.checkRead(file.getPath());
            }
            is = new ByteArrayInputStream(listing().getBytes());
        } else {
            is = new BufferedInputStream(new FileInputStream(file.getPath()));
        }
        connected = true;
        long length = folder ? -1 : file.length();
        if (length >= 0 && length <= Integer.MAX_VALUE) {
            setContentLength((int) length);
        }
        String type = folder ? FOLDER_TYPE : guessContentTypeFromName(file.getName());
        if (type == null) {
            type = guessContentTypeFromStream(is);
        }
        setContentType(type == null ? UNKNOWN_TYPE : type);
        getProperties().set("last-modified", new Date(file.lastModified()).toGMTString());
    }

    private String listing() throws FileNotFoundException {
        String[] names = file.list();
        if (names == null) {
            throw new FileNotFoundException(file.getPath());
        }
        sort(names);
        StringBuffer text = new StringBuffer();
        for (int i = 0; i < names.length; i++) {
            text.append(names[i]).append('\n');
        }
        return text.toString();
    }

    /** Sorts names by their chars, so that a listing does not change with the file system. */
    private static void sort(String[] names) {
        for (int i = 1; i < names.length; i++) {
            String name = names[i];
            int j = i - 1;
            while (j >= 0 && names[j].compareTo(name) > 0) {
                names[j + 1] = names[j];
                j--;
            }
            names[j + 1] = name;
        }
    }

    public InputStream getInputStream() throws IOException {
        connect();
        return is;
    }

    public long getLastModified() {
        return file.lastModified();
    }
}
