package java.io;

/** Chooses which names of a directory File.list answers. */
public interface FilenameFilter {
    boolean accept(File dir, String name);
}
