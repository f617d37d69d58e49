// String building: buffers that grow, appends of numbers and characters, and the result read.
public class Strings {
    public static void main(String[] args) {
        int total = 0;
        for (int round = 0; round < 40000; round++) {
            StringBuffer b = new StringBuffer();
            for (int i = 0; i < 10; i++)
                b.append("part").append(i).append(',');
            String s = b.toString();
            total += s.length() + s.charAt(round % s.length()) + s.indexOf("part9");
            total += (s + round).hashCode() & 0xFF;
        }
        System.out.println(total);
    }
}
