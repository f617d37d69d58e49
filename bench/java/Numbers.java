// Number formatting: ints, longs, floats and doubles to text and back, through the wrappers and
// through DecimalFormat.
import java.text.DecimalFormat;

public class Numbers {
    public static void main(String[] args) {
        DecimalFormat money = new DecimalFormat("#,##0.00");
        long total = 0;
        for (int i = 0; i < 10000; i++) {
            String a = Integer.toString(i * 104729 - 1000000);
            String b = Long.toString((long) i * 2654435761L - 4000000000000L);
            String c = Double.toString(i * 0.37 + 1.0 / (i + 3));
            String d = Float.toString(i / 7.0f);
            String e = Integer.toHexString(i * 31) + String.valueOf(i * 1.5);
            String f = money.format(i * 12.345);
            total += a.length() + b.length() + c.length() + d.length() + e.length() + f.length();
            total += Integer.parseInt(a) & 0xFF;
            total += (int) Double.valueOf(c).doubleValue();
        }
        System.out.println(total);
    }
}
