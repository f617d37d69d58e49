package java.net;

/** Maps a file name to the MIME type of its content. */
public interface FileNameMap {
    /** The type, or null when the name says nothing about it. */
    String getContentTypeFor(String fileName);
}
