// Field and array access: instance and static fields, int, byte, char and reference arrays.
public class Fields {
    int count;
    long total;
    Fields next;
    static int shared;

    public static void main(String[] args) {
        Fields a = new Fields();
        a.next = new Fields();
        int[] ints = new int[1024];
        byte[] bytes = new byte[1024];
        char[] chars = new char[1024];
        Object[] refs = new Object[1024];
        for (int i = 0; i < 9000000; i++) {
            int j = i & 1023;
            ints[j] += i;
            bytes[j] = (byte) (bytes[j] + ints[j]);
            chars[j] = (char) (chars[(j + 1) & 1023] + 1);
            refs[j] = refs[(j + 7) & 1023] == null ? a : a.next;
            a.count += bytes[j];
            a.next.total += chars[j];
            shared ^= a.count;
        }
        System.out.println(a.count + " " + a.next.total + " " + shared);
    }
}
