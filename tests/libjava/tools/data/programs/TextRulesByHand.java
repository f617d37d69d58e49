import java.text.BreakIterator;
import java.text.Collator;
import java.text.DecimalFormat;
import java.text.DecimalFormatSymbols;
import java.text.ParseException;
import java.text.ParsePosition;
import java.text.RuleBasedCollator;
import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;

/**
 * Where the collators and formats of today answer otherwise than the published rules, what the
 * rules give, worked out by hand in TextRulesByHand.expected: a reset to a text that is not
 * placed whole expands the rest of it, '@' holds wherever it stands, an open quote is refused,
 * an exponent too large for any int still overflows to infinity, and a Japanese word is a run of
 * kanji, of hiragana or of katakana. An English collator stays English when the default locale
 * is Japanese: it knows no kana, which then differ by their codes. A format reads back the name
 * of every zone it knows as it wrote it, its own zone's first where two zones share a name.
 */
public class TextRulesByHand {
    static String sorted(Collator c, String[] words) {
        String[] x = new String[words.length];
        for (int i = 0; i < words.length; i++) {
            int j = i;
            while (j > 0 && c.compare(x[j - 1], words[i]) > 0) {
                x[j] = x[j - 1];
                j--;
            }
            x[j] = words[i];
        }
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < x.length; i++) {
            sb.append(visible(x[i]));
            if (i + 1 < x.length)
                sb.append(c.compare(x[i], x[i + 1]) == 0 ? " = " : " < ");
        }
        return sb.toString();
    }

    static void rules(String label, String rules, String[] words) {
        try {
            RuleBasedCollator c = new RuleBasedCollator(rules);
            c.setDecomposition(Collator.NO_DECOMPOSITION);
            for (int s = Collator.PRIMARY; s <= Collator.TERTIARY; s++) {
                c.setStrength(s);
                System.out.println(label + " " + s + ": " + sorted(c, words));
            }
        } catch (ParseException e) {
            System.out.println(label + ": ParseException at " + e.getErrorOffset());
        }
    }

    // What a format writes of any zone's name reads back to the same moment, also where two
    // zones share a short name.
    static void zoneRoundTrips() throws ParseException {
        String[] ids = TimeZone.getAvailableIDs();
        String[] patterns = {"yyyy-MM-dd HH:mm z", "yyyy-MM-dd HH:mm zzzz"};
        long[] moments = {1736942400000L, 1752580800000L};
        StringBuffer differ = new StringBuffer();
        for (int i = 0; i < ids.length; i++) {
            for (int p = 0; p < patterns.length; p++) {
                for (int m = 0; m < moments.length; m++) {
                    SimpleDateFormat f = new SimpleDateFormat(patterns[p], Locale.US);
                    f.setTimeZone(TimeZone.getTimeZone(ids[i]));
                    String text = f.format(new Date(moments[m]));
                    if (f.parse(text).getTime() != moments[m])
                        differ.append(' ').append(ids[i]).append(':').append(text);
                }
            }
        }
        System.out.println("zone names read back, those that differ:" + differ);
    }

    public static void main(String[] args) throws ParseException {
        String[] umlauts = {"\u00e4b", "aeb", "Aeb", "AEb", "\u00c4b", "adb", "afb", "b"};
        rules("expanding", "< a, A < b, B < d, D < e, E < f, F < z, Z & ae ; \u00e4 & AE ; \u00c4",
                umlauts);
        // Digits stand for the accented letters, so that the output stays ASCII.
        String[] french = {"cote", "cot1", "c2te", "c2t1"};
        rules("french first", "@ < c < e ; 1 < o ; 2 < t", french);
        rules("open quote", "< a < 'b", french);
        rules("reset to nothing", "< a & b < c", french);

        DecimalFormat f = new DecimalFormat("0.###E0", new DecimalFormatSymbols(Locale.US));
        String[] texts = {"1E999999999999", "-1E999999999999", "1E-999999999999"};
        for (int i = 0; i < texts.length; i++) {
            ParsePosition at = new ParsePosition(0);
            System.out.println(texts[i] + " -> " + f.parse(texts[i], at) + " @" + at.getIndex());
        }

        Locale.setDefault(Locale.JAPAN);
        String[] locales = {"US", "JAPAN"};
        Collator[] collators = {Collator.getInstance(Locale.US), Collator.getInstance(Locale.JAPAN)};
        for (int i = 0; i < collators.length; i++) {
            collators[i].setStrength(Collator.PRIMARY);
            System.out.println(locales[i] + " under a Japanese default: hiragana a against katakana a "
                    + collators[i].compare("\u3042", "\u30a2"));
        }
        Locale.setDefault(Locale.US);

        BreakIterator words = BreakIterator.getWordInstance(Locale.JAPAN);
        words.setText("Java\u306f\u697d\u3057\u3044\u3002\u30b3\u30fc\u30d2\u30fc\u3092\u98f2"
                + "\u3080\u3002\u3063\u3066\u3001\u304c\u304b\u3099\u3002");
        StringBuffer sb = new StringBuffer("japanese words:");
        for (int e = words.first(); e != BreakIterator.DONE; e = words.next())
            sb.append(' ').append(e);
        System.out.println(sb);
        zoneRoundTrips();
    }

    static String visible(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c > 0x7e)
                sb.append("\\u00").append(Integer.toHexString(c));
            else
                sb.append(c);
        }
        return sb.toString();
    }
}
