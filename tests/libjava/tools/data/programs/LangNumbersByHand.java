/**
 * Where the number parsing of today answers otherwise than the published rules, what the rules
 * give, worked out by hand in LangNumbersByHand.expected: a digit string may begin with '-' but
 * not with '+', and the digits above 9 are the Latin letters of ASCII only, not their full-width
 * forms (the digits 0 to 9 of every script count).
 */
public class LangNumbersByHand {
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
