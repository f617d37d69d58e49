// Exceptions: thrown and caught a few frames up, through finally blocks, and raised by the VM.
public class Exceptions {
    static class Odd extends Exception {
    }

    static int check(int i) throws Odd {
        if ((i & 1) != 0)
            throw new Odd();
        return i;
    }

    static int deeper(int i) throws Odd {
        try {
            return check(i) + 1;
        } finally {
            i++;
        }
    }

    public static void main(String[] args) {
        int caught = 0;
        int sum = 0;
        int[] small = new int[4];
        for (int i = 0; i < 300000; i++) {
            try {
                sum += deeper(i);
            } catch (Odd e) {
                caught++;
            }
            try {
                sum += small[i & 7];
            } catch (ArrayIndexOutOfBoundsException e) {
                caught++;
            }
        }
        System.out.println(sum + " " + caught);
    }
}
