// Long arithmetic: multiply, divide, remainder, shifts and comparisons.
public class Longs {
    public static void main(String[] args) {
        long x = 0x123456789ABCDEFL;
        long sum = 0;
        for (long i = 1; i < 15000000; i++) {
            x = x * 6364136223846793005L + 1442695040888963407L;
            long y = (x >>> 17) ^ (x << 5);
            sum += y / i + y % (i | 1);
            if (sum > x)
                sum -= x >> 3;
        }
        System.out.println(sum);
    }
}
