// Ranges that String's copying methods refuse: every bad index, in the String or in the
// destination, is a StringIndexOutOfBoundsException.
public class StringRanges {
    public static void main(String[] args) {
        final int[][] ranges = {
            {2, 1, 0}, {-1, 2, 0}, {0, 7, 0}, {0, 3, -1}, {0, 3, 2}, {0, 3, Integer.MAX_VALUE},
            {0, 4, 0}, {6, 6, 4}};
        for (int i = 0; i < ranges.length; i++) {
            int[] r = ranges[i];
            String chars;
            String bytes;
            try {
                char[] c = new char[4];
                "abcdef".getChars(r[0], r[1], c, r[2]);
                chars = new String(c, 0, r[1] - r[0]);
            } catch (RuntimeException e) {
                chars = e.getClass().getName();
            }
            try {
                byte[] b = new byte[4];
                "abcdef".getBytes(r[0], r[1], b, r[2]);
                bytes = new String(b, 0, 0, r[1] - r[0]);
            } catch (RuntimeException e) {
                bytes = e.getClass().getName();
            }
            System.out.println(r[0] + " " + r[1] + " " + r[2] + ": " + chars + ", " + bytes);
        }
    }
}
