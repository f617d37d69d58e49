import java.io.BufferedReader;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.text.CollationElementIterator;
import java.text.CollationKey;
import java.text.Collator;
import java.text.ParseException;
import java.text.RuleBasedCollator;
import java.util.Locale;

/**
 * Collators of Locale.US and Locale.JAPAN and of rule strings: the order of word lists and of
 * kana at each strength, collation keys, contractions, expansions, French accents, ignorable
 * characters and rules that are refused. Expanding rules and '@' anywhere but at the end are
 * left to TextCollationRules: the collators of today read them otherwise. With its argument, the
 * Unicode character database, each precomposed letter of Latin-1, Latin Extended-A and the kana
 * must equal its canonical decomposition.
 */
public class TextCollation {
    static final String[] ENGLISH = {
        "peach", "p\u00e9ch\u00e9", "p\u00eache", "p\u00e9che", "Peach", "PEACH", "pe\u0302che",
        "r\u00e9sum\u00e9", "resume", "Resume", "coop", "co-op", "co\u00f6p", "cote", "c\u00f4te",
        "cot\u00e9", "c\u00f4t\u00e9", "a", "A", "b", "ab", "ad", "\u00e6", "ae", "AE", "\u00c6",
        "af", "\u00df", "ss", "st", "\u00e5", "zz", "\u00fc", "ue", "uf", "ud", "x\u0001y", "xy",
        "\u00ff", "y", "z", "\u0100", "1", "10", "2", "blackbirds", "Blackbirds", "black-birds",
        "black_birds", "blackbird's", "\u4e00", "\u3042", "\uffff", "Z\u00fcrich", "zurich",
    };
    static final String[] KEYED = {
        "peach", "p\u00e9ch\u00e9", "Peach", "pe\u0302che", "p\u00eache", "co-op", "coop",
        "\u00e6", "ae", "AE", "\u00df", "ss", "x\u0001y", "xy", "", "a", "A",
    };
    static final String[] JAPANESE = {
        "\u304b", "\u30ab", "\u304c", "\u30ac", "\u3042", "\u30a2", "\u3041", "\u30a1", "\u3044",
        "\u3063", "\u3064", "\u3065", "\u30c3", "\u30c4", "\u3042\u30fc", "\u3042\u3042",
        "\u3093", "\u30f3", "\u30f4", "\u3046", "\u306f", "\u3070", "\u3071", "\u30cf", "\u30d0",
        "\u30d1", "\u3072", "\uff71", "\uff76", "a", "A", "\u4e00", "\u65e5", "\u672c", "\u3005",
        "\u304b\u3099", "\u30f2", "\u3092", "\u308f", "\u308e", "\u3001", "\u3002", "\u30fb",
        "abc", "\uff41", "\u3068\u3046\u304d\u3087\u3046", "\u3068\u3046\u304d\u3085\u3046",
        "\u30c8\u30a6\u30ad\u30e7\u30a6", "\u3069\u3046\u304d", "\u3068\u3046\u304e",
    };

    static String visible(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 0x20 || c > 0x7e) {
                String hex = Integer.toHexString(c);
                sb.append("\\u");
                for (int k = hex.length(); k < 4; k++)
                    sb.append('0');
                sb.append(hex);
            } else {
                sb.append(c);
            }
        }
        return sb.toString();
    }

    // A stable insertion sort, so that equal strings keep the list's order.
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

    static void orders(String label, Collator c, String[] words) {
        for (int s = Collator.PRIMARY; s <= Collator.IDENTICAL; s++) {
            c.setStrength(s);
            System.out.println(label + " strength " + s + ": " + sorted(c, words));
        }
        c.setStrength(Collator.TERTIARY);
    }

    static void keys(Collator c, String[] words) {
        StringBuffer sb = new StringBuffer("keys agree with compare:");
        for (int i = 0; i < words.length; i++) {
            CollationKey a = c.getCollationKey(words[i]);
            for (int j = 0; j < words.length; j++) {
                CollationKey b = c.getCollationKey(words[j]);
                int byKey = a.compareTo(b);
                int byCompare = c.compare(words[i], words[j]);
                if (byKey != byCompare || a.equals(b) != (byKey == 0)
                        || (a.equals(b) && a.hashCode() != b.hashCode()))
                    sb.append(" [" + visible(words[i]) + " " + visible(words[j]) + "]");
            }
        }
        System.out.println(sb);
        System.out.println("key source: " + c.getCollationKey("peach").getSourceString());
    }

    static void rules(String label, String rules, String[] words) {
        try {
            RuleBasedCollator c = new RuleBasedCollator(rules);
            System.out.println(label + ": " + sorted(c, words));
        } catch (ParseException e) {
            System.out.println(label + ": ParseException");
        }
    }

    // Every canonical decomposition of a character in those blocks is one letter and one mark.
    static void decompositions(String unicodeData) throws IOException {
        Collator[] collators = {Collator.getInstance(Locale.US), Collator.getInstance(Locale.JAPAN)};
        for (int i = 0; i < collators.length; i++)
            collators[i].setDecomposition(Collator.CANONICAL_DECOMPOSITION);
        BufferedReader in = new BufferedReader(
                new InputStreamReader(new FileInputStream(unicodeData), "ISO8859_1"));
        int count = 0;
        StringBuffer unequal = new StringBuffer();
        for (String line; (line = in.readLine()) != null;) {
            int semicolon = line.indexOf(';');
            int code = Integer.parseInt(line.substring(0, semicolon), 16);
            if (!(code >= 0xc0 && code <= 0x17f) && !(code >= 0x3040 && code <= 0x30ff))
                continue;
            String decomposition = field(line, 5);
            if (decomposition.length() == 0 || decomposition.startsWith("<"))
                continue;
            int space = decomposition.indexOf(' ');
            String parts = "" + (char) Integer.parseInt(decomposition.substring(0, space), 16)
                    + (char) Integer.parseInt(decomposition.substring(space + 1), 16);
            count++;
            for (int i = 0; i < collators.length; i++) {
                if (collators[i].compare(String.valueOf((char) code), parts) != 0)
                    unequal.append(' ').append(i).append(':').append(visible("" + (char) code));
            }
        }
        in.close();
        System.out.println("decompositions " + count + ", unequal:" + unequal);
    }

    static String field(String line, int index) {
        int start = 0;
        for (int i = 0; i < index; i++)
            start = line.indexOf(';', start) + 1;
        return line.substring(start, line.indexOf(';', start));
    }

    public static void main(String[] args) throws IOException {
        Collator us = Collator.getInstance(Locale.US);
        System.out.println("US strength " + us.getStrength() + " decomposition "
                + us.getDecomposition());
        orders("US", us, ENGLISH);
        us.setDecomposition(Collator.CANONICAL_DECOMPOSITION);
        System.out.println("US canonical: " + sorted(us, ENGLISH));
        us.setDecomposition(Collator.NO_DECOMPOSITION);
        keys(us, KEYED);
        System.out.println("equals: " + us.equals("peach", "peach") + " "
                + us.equals("peach", "Peach") + " " + us.equals(us.clone())
                + " " + us.equals(Collator.getInstance(Locale.US)));

        Collator ja = Collator.getInstance(Locale.JAPAN);
        orders("JAPAN", ja, JAPANESE);

        String[] letters = {"cat", "czar", "church", "CHurch", "chat", "d", "h", "ch", "cz"};
        rules("contracting", "< a < b < c < ch, cH, Ch, CH < d < h < r < t < u < z", letters);
        String[] french = {"cote", "cot\u00e9", "c\u00f4te", "c\u00f4t\u00e9"};
        rules("accents", "= \u0301 ; \u0302 < c < e ; \u00e9 < o ; \u00f4 < t", french);
        rules("french", "= \u0301 ; \u0302 < c < e ; \u00e9 < o ; \u00f4 < t @", french);
        String[] hyphens = {"ab", "a-b", "b", "a--b", "-a", "ba"};
        rules("ignorable", ", '-' < a < b", hyphens);
        String[] resets = {"a", "b", "c", "d", "e"};
        rules("reset after", "< a < c & a < b < e & c < d", resets);
        rules("moved", "< a < b < c < d < e & a < e", resets);
        rules("quoted", "< a < '&' < b", new String[] {"b", "&", "a"});
        rules("unquoted punctuation", "< a < b-c < d", resets);
        rules("missing text", "< a < , b", resets);
        rules("reset to nothing", "< a < b & e < f", resets);

        RuleBasedCollator simple = (RuleBasedCollator) Collator.getInstance(Locale.US);
        CollationElementIterator it = simple.getCollationElementIterator("a\u00e6\u0301");
        StringBuffer sb = new StringBuffer("elements of a\\u00e6\\u0301:");
        int first = it.next();
        int count = 1;
        for (int e = it.next(); e != CollationElementIterator.NULLORDER; e = it.next())
            count++;
        it.reset();
        sb.append(" count ").append(count).append(" again ").append(it.next() == first);
        System.out.println(sb);
        System.out.println("order parts: "
                + CollationElementIterator.primaryOrder(0x12345678) + " "
                + CollationElementIterator.secondaryOrder(0x12345678) + " "
                + CollationElementIterator.tertiaryOrder(0x12345678));
        if (args.length > 0)
            decompositions(args[0]);
    }
}
