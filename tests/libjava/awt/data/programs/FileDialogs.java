import java.awt.FileDialog;
import java.awt.Frame;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;

/**
 * Three file dialogs on a folder of two files and a sub-folder, shown in turn from the main
 * thread, each printing what it answered: one that opens a file, one that saves under a typed
 * name, and one that is closed by its close box.
 */
public class FileDialogs {
    public static void main(String[] args) throws IOException {
        String folder = File.separator + "My Documents" + File.separator + "Picks";
        new File(folder, "Sub").mkdirs();
        new FileOutputStream(new File(folder, "b.txt")).close();
        new FileOutputStream(new File(folder, "a.txt")).close();
        Frame owner = new Frame("Owner");
        owner.setBounds(0, 0, 240, 200);
        owner.show();
        answer(new FileDialog(owner, "Load", FileDialog.LOAD), folder, null);
        answer(new FileDialog(owner, "Save", FileDialog.SAVE), folder, "draft");
        answer(new FileDialog(owner, "Closed"), folder, null);
        owner.dispose();
    }

    private static void answer(FileDialog dialog, String folder, String file) {
        dialog.setDirectory(folder);
        dialog.setFile(file);
        System.out.println("showing " + dialog.getTitle());
        dialog.show();
        System.out.println(dialog.getTitle() + " " + dialog.getDirectory() + " "
                + escaped(dialog.getFile()));
    }

    /** The console shows ASCII only: other characters as Java escapes. */
    private static String escaped(String text) {
        if (text == null)
            return "null";
        StringBuffer out = new StringBuffer();
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < 0x80) {
                out.append(c);
            } else {
                String hex = Integer.toHexString(c);
                out.append("\\u0000".substring(0, 6 - hex.length())).append(hex);
            }
        }
        return out.toString();
    }
}
