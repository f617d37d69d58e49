package java.net;

/**
 * Turns text into the form that HTML forms send ("application/x-www-form-urlencoded"): letters,
 * digits and "-_.*" stand as they are, a space becomes '+', and every other character becomes
 * "%XX" for each byte of it in the default encoding.
 */
public class URLEncoder {
    private static final String HEX_DIGITS = "0123456789ABCDEF";

    private URLEncoder() {
    }

    public static String encode(String s) {
        StringBuffer out = new StringBuffer(s.length());
        int i = 0;
        while (i < s.length()) {
            char c = s.charAt(i);
            if (stands(c)) {
                out.append(c);
                i++;
            } else if (c == ' ') {
                out.append('+');
                i++;
            } else {
                int end = i + 1;
                while (end < s.length() && !stands(s.charAt(end)) && s.charAt(end) != ' ') {
                    end++;
                }
                byte[] bytes = s.substring(i, end).getBytes();
                for (int j = 0; j < bytes.length; j++) {
                    out.append('%');
                    out.append(HEX_DIGITS.charAt((bytes[j] >> 4) & 0xF));
                    out.append(HEX_DIGITS.charAt(bytes[j] & 0xF));
                }
                i = end;
            }
        }
        return out.toString();
    }

    private static boolean stands(char c) {
        return c >= 'a' && c <= 'z' || c >= 'A' && c <= 'Z' || c >= '0' && c <= '9' || c == '-'
                || c == '_' || c == '.' || c == '*';
    }
}
