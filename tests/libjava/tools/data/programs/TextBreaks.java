import java.text.BreakIterator;
import java.text.CharacterIterator;
import java.text.StringCharacterIterator;
import java.util.Locale;

/**
 * Character, word, line and sentence boundaries of English and Japanese text, the iterator's
 * moves, and StringCharacterIterator. Japanese word boundaries are left to TextRulesByHand:
 * the break iterators of today find Japanese words in a dictionary.
 */
public class TextBreaks {
    static final String[] ENGLISH = {
        "The quick (\"brown\") fox can't jump 32.3 feet, right?  Mr. Smith went to Washington. "
                + "He said \"Hello!\" and left.\nNew line here... Yes! 3.14, 1,000,000 and $5.00.",
        "e-mail re-use co-op 10-20 a_b x.y.z end.",
        "Don't stop.Start now!?No. e\u0301t\u00e9\r\nnext\ttab",
        "",
    };
    static final String[] JAPANESE = {
        "\u4eca\u65e5\u306f\u3044\u3044\u5929\u6c17\u3067\u3059\u3002\u660e\u65e5\u3082\u6674"
                + "\u308c\u308b\u3067\u3057\u3087\u3046\u3002\u300c\u30b3\u30f3\u30d4\u30e5"
                + "\u30fc\u30bf\u30fc\u300d\u3092\u4f7f\u3046\uff01\u672c\u5f53\uff1f\u306f"
                + "\u3044\u3001\u305d\u3046\u3067\u3059\u3002",
        "Java\u306f\u697d\u3057\u3044\u3002\u30b3\u30fc\u30d2\u30fc\u3092\u98f2\u3080\u3002"
                + "\u3063\u3066\u3001\u304c\u304b\u3099\u3002",
    };

    static String positions(BreakIterator b, String t) {
        b.setText(t);
        StringBuffer sb = new StringBuffer();
        sb.append(b.first());
        for (int e = b.next(); e != BreakIterator.DONE; e = b.next())
            sb.append(' ').append(e);
        return sb.toString();
    }

    static void all(String label, Locale l, String[] texts, boolean words) {
        for (int i = 0; i < texts.length; i++) {
            System.out.println(label + " " + i + " character: "
                    + positions(BreakIterator.getCharacterInstance(l), texts[i]));
            if (words)
                System.out.println(label + " " + i + " word: "
                        + positions(BreakIterator.getWordInstance(l), texts[i]));
            System.out.println(label + " " + i + " line: "
                    + positions(BreakIterator.getLineInstance(l), texts[i]));
            System.out.println(label + " " + i + " sentence: "
                    + positions(BreakIterator.getSentenceInstance(l), texts[i]));
        }
    }

    public static void main(String[] args) {
        all("US", Locale.US, ENGLISH, true);
        all("JAPAN", Locale.JAPAN, JAPANESE, false);

        BreakIterator w = BreakIterator.getWordInstance(Locale.US);
        String text = "Ten green bottles, hanging on the wall.";
        w.setText(text);
        System.out.println("last " + w.last() + " previous " + w.previous() + " current "
                + w.current() + " next " + w.next() + " next " + w.next());
        System.out.println("first " + w.first() + " previous " + w.previous() + " next(3) "
                + w.next(3) + " next(-2) " + w.next(-2) + " next(0) " + w.next(0));
        int[] offsets = {0, 1, 3, 4, 17, 38, 39};
        StringBuffer sb = new StringBuffer("following:");
        for (int i = 0; i < offsets.length; i++)
            sb.append(' ').append(w.following(offsets[i])).append('/').append(w.current());
        System.out.println(sb);
        try {
            w.following(40);
            System.out.println("following past the end accepted");
        } catch (IllegalArgumentException e) {
            System.out.println("following past the end refused");
        }
        BreakIterator copy = (BreakIterator) w.clone();
        copy.first();
        System.out.println("clone moves alone: " + copy.current() + " " + w.current());

        // A range of a longer text: boundaries are the text's own indices.
        StringCharacterIterator range = new StringCharacterIterator(text, 4, 17, 4);
        w.setText(range);
        sb = new StringBuffer("range:");
        for (int e = w.first(); e != BreakIterator.DONE; e = w.next())
            sb.append(' ').append(e);
        System.out.println(sb + " text at " + w.getText().getIndex());

        CharacterIterator it = new StringCharacterIterator("abc", 1);
        sb = new StringBuffer("iterator:");
        sb.append(' ').append(it.current()).append(it.next());
        sb.append(' ').append(it.next() == CharacterIterator.DONE).append(' ').append(it.getIndex());
        sb.append(' ').append(it.next() == CharacterIterator.DONE).append(' ').append(it.getIndex());
        sb.append(' ').append(it.previous()).append(it.first()).append(it.previous() == CharacterIterator.DONE);
        sb.append(' ').append(it.last()).append(it.setIndex(0)).append(' ').append(it.getBeginIndex())
                .append(it.getEndIndex());
        CharacterIterator empty = new StringCharacterIterator("");
        sb.append(' ').append(empty.first() == CharacterIterator.DONE).append(empty.last() == CharacterIterator.DONE)
                .append(empty.getIndex());
        sb.append(' ').append(it.equals(it.clone())).append(it.equals(new StringCharacterIterator("abc")));
        System.out.println(sb);
        String[] bad = {"range", "position"};
        for (int i = 0; i < bad.length; i++) {
            try {
                if (i == 0)
                    new StringCharacterIterator("abc", 2, 1, 2);
                else
                    new StringCharacterIterator("abc", 0, 2, 3);
                System.out.println("bad " + bad[i] + " accepted");
            } catch (IllegalArgumentException e) {
                System.out.println("bad " + bad[i] + " refused");
            }
        }
        try {
            it.setIndex(4);
            System.out.println("setIndex past the end accepted");
        } catch (IllegalArgumentException e) {
            System.out.println("setIndex past the end refused");
        }
    }
}
