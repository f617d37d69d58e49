package java.io;

import sun.io.FDInputStream;

/**
 * A class path entry that is a directory of the device. It reads through the file layer
 * directly: the loader reads its own class path, which the caller's security manager does not
 * govern.
 */
class DirectoryResourceFinder extends ResourceFinder {
    private final String directory;

    private static final int READ_BLOCK = 4096;

    DirectoryResourceFinder(String directory) {
        this.directory = directory.endsWith("/") || directory.endsWith("\\")
                ? directory.substring(0, directory.length() - 1) : directory;
    }

    public byte[] getBytes(String path) throws IOException {
        if (!isSafePath(path))
            return null;
        FDInputStream in;
        try {
            in = new FDInputStream(directory + "/" + path);
        } catch (IOException e) {
            return null;
        }
        try {
            ByteArrayOutputStream collected = new ByteArrayOutputStream();
            byte[] block = new byte[READ_BLOCK];
            int n;
            while ((n = in.read(block, 0, block.length)) > 0)
                collected.write(block, 0, n);
            return collected.toByteArray();
        } finally {
            in.close();
        }
    }
}
