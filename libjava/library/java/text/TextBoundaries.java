package java.text;

/**
 * The boundaries of English and Japanese text, found all at once when the text is set.
 *
 * <p>Characters: a base and its combining marks, CR LF and a surrogate pair stay together.
 * Words: runs of letters and digits (joined across an apostrophe, period, hyphen or underscore
 * between letters, a period or comma between digits, and a currency sign before digits), runs of
 * spaces, runs of kanji, of hiragana and of katakana (with the length mark), and every other
 * character alone. Lines: after spaces, after a line end, after a hyphen between letters or
 * digits, after sentence punctuation before a letter, and between two Japanese characters
 * unless the second may not start a line or the first may not end one. Sentences: after '.'
 * and the closing quotes and spaces that follow it unless a lower-case letter comes next, after
 * '?' or '!' with theirs even without a space, and after the Japanese full stops.
 */
final class TextBoundaries extends BreakIterator {
    static final int CHARACTER = 0;
    static final int WORD = 1;
    static final int LINE = 2;
    static final int SENTENCE = 3;

    // Classes of characters.
    private static final int OTHER = 0;
    private static final int LETTER = 1;
    private static final int DIGIT = 2;
    private static final int SPACE = 3;
    private static final int LINE_END = 4;
    private static final int MARK = 5;
    private static final int KANJI = 6;
    private static final int HIRAGANA = 7;
    private static final int KATAKANA = 8;
    private static final int KANA_LENGTH = 9;
    private static final int JAPANESE_SYMBOL = 10;

    private static final char CR = '\r';
    private static final char LF = '\n';
    private static final String WORD_JOINERS_BETWEEN_LETTERS = "'.-_\u2019";
    private static final String WORD_JOINERS_BETWEEN_DIGITS = ".,";
    private static final String LINE_BREAK_AFTER_BEFORE_LETTER = ".,;:!?";
    private static final String SENTENCE_ENDS = ".?!";
    private static final String SENTENCE_ENDS_WITHOUT_SPACE = "?!";
    private static final String JAPANESE_SENTENCE_ENDS = "\u3002\uff01\uff1f\uff0e";
    private static final String CLOSERS = "\"')]}\u00bb\u2019\u201d\u300d\u300f\u3011\uff09";
    // Japanese line-breaking: what may not begin a line, and what may not end one.
    private static final String NO_LINE_START = "\u3001\u3002\uff0c\uff0e\uff01\uff1f\u30fb"
            + "\u300d\u300f\u3011\uff09\u309d\u309e\u30fd\u30fe\u3005\u30fc"
            + "\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308e"
            + "\u30a1\u30a3\u30a5\u30a7\u30a9\u30c3\u30e3\u30e5\u30e7\u30ee\u30f5\u30f6"
            + ")]}\u00bb\"'!?,.:;";
    private static final String NO_LINE_END = "\u300c\u300e\u3010\uff08([{\u00ab";

    private final int kind;
    private CharacterIterator text;
    private int[] boundaries;
    private int count;
    // The index in boundaries of the current boundary.
    private int current;

    TextBoundaries(int kind) {
        this.kind = kind;
        setText("");
    }

    public int first() {
        current = 0;
        return boundaries[0];
    }

    public int last() {
        current = count - 1;
        return boundaries[current];
    }

    public int next(int n) {
        int result = current();
        for (; n > 0 && result != DONE; n--)
            result = next();
        for (; n < 0 && result != DONE; n++)
            result = previous();
        return result;
    }

    public int next() {
        if (current >= count - 1)
            return DONE;
        return boundaries[++current];
    }

    public int previous() {
        if (current <= 0)
            return DONE;
        return boundaries[--current];
    }

    public int following(int offset) {
        if (offset < boundaries[0] || offset > boundaries[count - 1])
            throw new IllegalArgumentException("offset out of bounds");
        int low = 0;
        int high = count - 1;
        // The first boundary above offset, or the last when offset is the end.
        while (low < high) {
            int mid = (low + high) >>> 1;
            if (boundaries[mid] <= offset)
                low = mid + 1;
            else
                high = mid;
        }
        current = low;
        if (boundaries[low] <= offset)
            return DONE;
        return boundaries[low];
    }

    public int current() {
        return boundaries[current];
    }

    public CharacterIterator getText() {
        return text;
    }

    public void setText(CharacterIterator newText) {
        text = newText;
        StringBuffer sb = new StringBuffer();
        for (char c = newText.first(); c != CharacterIterator.DONE; c = newText.next())
            sb.append(c);
        // A text may hold the character that also means DONE: read it by index.
        int begin = newText.getBeginIndex();
        int end = newText.getEndIndex();
        if (sb.length() != end - begin) {
            sb.setLength(0);
            for (int i = begin; i < end; i++)
                sb.append(newText.setIndex(i));
        }
        find(sb.toString(), begin);
        current = 0;
    }

    public Object clone() {
        TextBoundaries other = (TextBoundaries) super.clone();
        other.text = (CharacterIterator) text.clone();
        return other;
    }

    // Finding the boundaries.

    private void find(String s, int offset) {
        boundaries = new int[s.length() + 1];
        count = 0;
        boundaries[count++] = offset;
        int position = 0;
        while (position < s.length()) {
            position = nextBoundary(s, position);
            boundaries[count++] = offset + position;
        }
    }

    private int nextBoundary(String s, int position) {
        switch (kind) {
        case CHARACTER:
            return characterEnd(s, position);
        case WORD:
            return wordEnd(s, position);
        case LINE:
            return lineEnd(s, position);
        default:
            return sentenceEnd(s, position);
        }
    }

    private static int classOf(char c) {
        if (c == LF || c == CR || c == '\u000b' || c == '\u000c' || c == '\u0085'
                || c == '\u2028' || c == '\u2029')
            return LINE_END;
        if (c == '\t' || Character.getType(c) == Character.SPACE_SEPARATOR)
            return SPACE;
        int type = Character.getType(c);
        if (type == Character.NON_SPACING_MARK || type == Character.ENCLOSING_MARK
                || type == Character.COMBINING_SPACING_MARK)
            return MARK;
        if (c == '\u30fc')
            return KANA_LENGTH;
        if ((c >= '\u4e00' && c <= '\u9fff') || (c >= '\u3400' && c <= '\u4dbf')
                || (c >= '\uf900' && c <= '\ufaff') || c == '\u3005')
            return KANJI;
        if (c >= '\u3041' && c <= '\u309f')
            return HIRAGANA;
        if ((c >= '\u30a1' && c <= '\u30fa') || c == '\u30fd' || c == '\u30fe'
                || (c >= '\uff66' && c <= '\uff9f'))
            return KATAKANA;
        if ((c >= '\u3000' && c <= '\u303f') || (c >= '\uff00' && c <= '\uff65')
                || c == '\u30fb')
            return Character.isLetterOrDigit(c) ? LETTER : JAPANESE_SYMBOL;
        if (Character.isDigit(c))
            return DIGIT;
        if (Character.isLetter(c))
            return LETTER;
        return OTHER;
    }

    private static boolean isJapanese(int cls) {
        return cls == KANJI || cls == HIRAGANA || cls == KATAKANA || cls == KANA_LENGTH
                || cls == JAPANESE_SYMBOL;
    }

    private static boolean isSurrogatePair(String s, int i) {
        return i + 1 < s.length() && s.charAt(i) >= '\ud800' && s.charAt(i) <= '\udbff'
                && s.charAt(i + 1) >= '\udc00' && s.charAt(i + 1) <= '\udfff';
    }

    // Past one character as a user sees it.
    private static int characterEnd(String s, int i) {
        if (s.charAt(i) == CR && i + 1 < s.length() && s.charAt(i + 1) == LF)
            return i + 2;
        i += isSurrogatePair(s, i) ? 2 : 1;
        while (i < s.length() && classOf(s.charAt(i)) == MARK)
            i++;
        return i;
    }

    private static int classAt(String s, int i) {
        return i >= 0 && i < s.length() ? classOf(s.charAt(i)) : OTHER;
    }

    private static boolean isAlphanumeric(int cls) {
        return cls == LETTER || cls == DIGIT;
    }

    private static int wordEnd(String s, int i) {
        int cls = classOf(s.charAt(i));
        if (Character.getType(s.charAt(i)) == Character.CURRENCY_SYMBOL
                && classAt(s, i + 1) == DIGIT) {
            cls = DIGIT;
            i++;
        }
        if (isAlphanumeric(cls))
            return alphanumericEnd(s, i);
        if (cls == SPACE) {
            while (i < s.length() && classOf(s.charAt(i)) == SPACE)
                i++;
            return i;
        }
        if (cls == KANJI || cls == HIRAGANA || cls == KATAKANA) {
            int run = cls;
            i = characterEnd(s, i);
            while (i < s.length()) {
                int next = classOf(s.charAt(i));
                if (next != run && !(next == KANA_LENGTH && run != KANJI))
                    break;
                i = characterEnd(s, i);
            }
            return i;
        }
        return characterEnd(s, i);
    }

    private static int alphanumericEnd(String s, int i) {
        while (i < s.length()) {
            int cls = classOf(s.charAt(i));
            if (isAlphanumeric(cls) || cls == MARK) {
                i++;
                continue;
            }
            char c = s.charAt(i);
            int before = classAt(s, i - 1);
            int after = classAt(s, i + 1);
            boolean betweenLetters = before == LETTER && after == LETTER
                    && WORD_JOINERS_BETWEEN_LETTERS.indexOf(c) >= 0;
            boolean betweenDigits = before == DIGIT && after == DIGIT
                    && WORD_JOINERS_BETWEEN_DIGITS.indexOf(c) >= 0;
            if (!betweenLetters && !betweenDigits)
                break;
            i += 2;
        }
        return i;
    }

    private static int lineEnd(String s, int i) {
        while (true) {
            i = characterEnd(s, i);
            if (i >= s.length() || mayBreakLineBefore(s, i))
                return i;
        }
    }

    private static boolean mayBreakLineBefore(String s, int i) {
        char prev = s.charAt(i - 1);
        char c = s.charAt(i);
        int before = classOf(prev);
        int cls = classOf(c);
        if (before == LINE_END)
            return !(prev == CR && c == LF);
        if (cls == SPACE || cls == LINE_END || cls == MARK)
            return false;
        if (before == SPACE)
            return true;
        if (NO_LINE_START.indexOf(c) >= 0 || NO_LINE_END.indexOf(prev) >= 0)
            return false;
        if (isJapanese(before) || isJapanese(cls))
            return true;
        if (prev == '-' && isAlphanumeric(classAt(s, i - 2)) && isAlphanumeric(cls))
            return true;
        return LINE_BREAK_AFTER_BEFORE_LETTER.indexOf(prev) >= 0 && cls == LETTER;
    }

    private static int sentenceEnd(String s, int i) {
        while (i < s.length()) {
            char c = s.charAt(i);
            if (SENTENCE_ENDS.indexOf(c) >= 0 || JAPANESE_SENTENCE_ENDS.indexOf(c) >= 0) {
                int end = i;
                boolean spaceNeeded = true;
                while (end < s.length() && (SENTENCE_ENDS.indexOf(s.charAt(end)) >= 0
                        || JAPANESE_SENTENCE_ENDS.indexOf(s.charAt(end)) >= 0)) {
                    if (SENTENCE_ENDS_WITHOUT_SPACE.indexOf(s.charAt(end)) >= 0
                            || JAPANESE_SENTENCE_ENDS.indexOf(s.charAt(end)) >= 0)
                        spaceNeeded = false;
                    end++;
                }
                while (end < s.length() && CLOSERS.indexOf(s.charAt(end)) >= 0)
                    end++;
                int spaces = end;
                while (spaces < s.length() && (classOf(s.charAt(spaces)) == SPACE
                        || classOf(s.charAt(spaces)) == LINE_END))
                    spaces++;
                // After a period, a lower-case word goes on the sentence ("No. e.g. this").
                boolean continues = spaceNeeded && spaces < s.length()
                        && Character.isLowerCase(s.charAt(spaces));
                if ((spaces > end && !continues) || !spaceNeeded || spaces == s.length())
                    return spaces;
                if (continues) {
                    i = spaces;
                    continue;
                }
                i = end;
                continue;
            }
            if (c == '\u2029')
                return i + 1;
            i++;
        }
        return i;
    }
}
