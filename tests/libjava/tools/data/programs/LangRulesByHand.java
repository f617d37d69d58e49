/**
 * Where java.lang of today answers otherwise than the published rules, what the rules give,
 * worked out by hand in LangRulesByHand.expected. A digit string may begin with '-' but not with
 * '+', and the digits above 9 are the Latin letters of ASCII only, not their full-width forms
 * (the digits 0 to 9 of every script count). Math.round adds one half and takes the floor, in
 * the argument's own type. A string changes case character by character, so its length stays.
 * The characters are those of Unicode 2.0: U+01F6 came later, and a space that is not U+00A0
 * or U+FEFF is whitespace, U+2007 among them.
 */
public class LangRulesByHand {
    static String attempt(String text, int radix) {
        StringBuffer sb = new StringBuffer();
        try {
            sb.append(Integer.parseInt(text, radix));
        } catch (NumberFormatException e) {
            sb.append("NFE");
        }
        sb.append(' ');
        try {
            sb.append(Long.parseLong(text, radix));
        } catch (NumberFormatException e) {
            sb.append("NFE");
        }
        sb.append(' ');
        try {
            sb.append(Byte.parseByte(text, radix));
        } catch (NumberFormatException e) {
            sb.append("NFE");
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        String[] texts = {"+5", "+", "-5", "+-5", "\uff21", "\uff41", "\uff10\uff15", "F"};
        String[] shown = {"+5", "+", "-5", "+-5", "\\uff21", "\\uff41", "\\uff10\\uff15", "F"};
        for (int i = 0; i < texts.length; i++)
            System.out.println("parse " + shown[i] + ": " + attempt(texts[i], 16));
        System.out.println("digit " + Character.digit('\uff21', 16) + " " + Character.digit('\uff5a', 36)
                + " " + Character.digit('\uff19', 10) + " " + Character.digit('Z', 36));
        System.out.println("round " + Math.round(0.49999997f) + " " + Math.round(8388609.0f) + " "
                + Math.round(-8388609.0f) + " " + Math.round(0.49999999999999994) + " "
                + Math.round(4503599627370497.0) + " " + Math.round(-0.5f));
        String cased = "stra\u00dfe \u0130 \u1f80".toUpperCase();
        String lowered = "\u0130".toLowerCase();
        System.out.println("case " + cased.length() + " " + (int) cased.charAt(4) + " "
                + (int) cased.charAt(7) + " " + (int) cased.charAt(9) + " " + lowered.length() + " " + (int) lowered.charAt(0));
        System.out.println("unicode " + Character.isDefined('\u01f6') + " " + Character.getType('\u01f6')
                + " " + Character.isLetter('\u01f6') + " " + Character.isWhitespace('\u2007') + " "
                + Character.isWhitespace('\u00a0') + " " + Character.isSpaceChar('\u2007'));
        String[] decoded = {"+0x10", "+10"};
        for (int i = 0; i < decoded.length; i++) {
            try {
                System.out.println("decode " + decoded[i] + ": " + Integer.decode(decoded[i]));
            } catch (NumberFormatException e) {
                System.out.println("decode " + decoded[i] + ": NFE");
            }
        }
    }
}
