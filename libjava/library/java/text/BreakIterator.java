package java.text;

import java.util.Locale;

/**
 * Finds the boundaries in a text: of the characters a user sees as one, of words, of the places a
 * line may break and of sentences. Boundaries are indices of the text; the first is its start
 * and the last its end.
 */
public abstract class BreakIterator implements Cloneable {
    public static final int DONE = -1;

    protected BreakIterator() {
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public abstract int first();

    public abstract int last();

    public abstract int next(int n);

    public abstract int next();

    public abstract int previous();

    public abstract int following(int offset);

    public abstract int current();

    public abstract CharacterIterator getText();

    public void setText(String newText) {
        setText(new StringCharacterIterator(newText));
    }

    public abstract void setText(CharacterIterator newText);

    public static BreakIterator getWordInstance() {
        return getWordInstance(Locale.getDefault());
    }

    public static BreakIterator getWordInstance(Locale where) {
        return new TextBoundaries(TextBoundaries.WORD);
    }

    public static BreakIterator getLineInstance() {
        return getLineInstance(Locale.getDefault());
    }

    public static BreakIterator getLineInstance(Locale where) {
        return new TextBoundaries(TextBoundaries.LINE);
    }

    public static BreakIterator getCharacterInstance() {
        return getCharacterInstance(Locale.getDefault());
    }

    public static BreakIterator getCharacterInstance(Locale where) {
        return new TextBoundaries(TextBoundaries.CHARACTER);
    }

    public static BreakIterator getSentenceInstance() {
        return getSentenceInstance(Locale.getDefault());
    }

    public static BreakIterator getSentenceInstance(Locale where) {
        return new TextBoundaries(TextBoundaries.SENTENCE);
    }

    public static synchronized Locale[] getAvailableLocales() {
        return new Locale[] {Locale.US, Locale.ENGLISH, Locale.JAPAN, Locale.JAPANESE};
    }
}
