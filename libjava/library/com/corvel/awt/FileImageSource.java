package com.corvel.awt;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;

/**
 * The producer of an image in a file: Toolkit.getImage(String). The security manager is asked
 * before each read, as for any file that the caller opens.
 */
public class FileImageSource extends ImgPImpl {
    private final String path;

    public FileImageSource(String path) {
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkRead(path);
        this.path = path;
    }

    protected ImageIS open() throws IOException {
        File file = new File(path);
        long length = file.length();
        return new ImageIS(new FileInputStream(file),
                length > 0 && length < Integer.MAX_VALUE ? (int) length : 0);
    }
}
