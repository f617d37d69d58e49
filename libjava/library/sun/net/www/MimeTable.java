package sun.net.www;

import java.net.FileNameMap;

/** The MIME types of files by the extension of their names, compared in any case. */
public class MimeTable implements FileNameMap {
    /** Rows of an extension and its type. */
    private static final String[][] TYPES = {
        {"txt", "text/plain"}, {"text", "text/plain"}, {"java", "text/plain"},
        {"c", "text/plain"}, {"cc", "text/plain"}, {"h", "text/plain"},
        {"html", "text/html"}, {"htm", "text/html"}, {"xml", "application/xml"},
        {"css", "text/css"}, {"gif", "image/gif"}, {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"}, {"jpe", "image/jpeg"}, {"png", "image/png"},
        {"xbm", "image/x-xbitmap"}, {"xpm", "image/x-xpixmap"}, {"au", "audio/basic"},
        {"snd", "audio/basic"}, {"wav", "audio/x-wav"}, {"class", "application/java-vm"},
        {"jar", "application/java-archive"}, {"zip", "application/zip"},
        {"gz", "application/x-gzip"}, {"pdf", "application/pdf"},
        {"ps", "application/postscript"},
    };

    public MimeTable() {
    }

    /** The type of the name's extension (after its last '.', before any '#'); null when unknown. */
    public String getContentTypeFor(String fileName) {
        if (fileName == null) {
            return null;
        }
        int end = fileName.indexOf('#');
        if (end < 0) {
            end = fileName.length();
        }
        int dot = fileName.lastIndexOf('.', end - 1);
        int slash = fileName.lastIndexOf('/', end - 1);
        if (dot < 0 || dot < slash) {
            return null;
        }
        String extension = fileName.substring(dot + 1, end);
        for (int i = 0; i < TYPES.length; i++) {
            if (TYPES[i][0].equalsIgnoreCase(extension)) {
                return TYPES[i][1];
            }
        }
        return null;
    }
}
