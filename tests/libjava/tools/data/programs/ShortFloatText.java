/**
 * Values that OpenJDK 17 shows with more digits than they need, or with a pair of digits that is
 * not the nearer one. The text is the fewest digits that read back as the value, and where two
 * digits are shown either way, the nearer pair.
 */
public class ShortFloatText {
    public static void main(String[] args) {
        // OpenJDK 17: 1.00000000000000016E17, 1.4504177599297789E-216, 1.0361308E-317, 1.0E-323.
        System.out.println(Double.longBitsToDouble(0x4376345785d8a001L));
        System.out.println(Double.longBitsToDouble(0x1320000000000000L));
        System.out.println(Double.longBitsToDouble(0x200000L));
        System.out.println(Double.longBitsToDouble(2L));
        // OpenJDK 17: 1.00000008E8, 9.9999998E10.
        System.out.println(Float.intBitsToFloat(0x4cbebc21));
        System.out.println(Float.intBitsToFloat(0x51ba43b7));
        // And where it agrees: the smallest and largest values.
        System.out.println(Double.MIN_VALUE + " " + Double.MAX_VALUE);
        System.out.println(Float.MIN_VALUE + " " + Float.MAX_VALUE);
    }
}
