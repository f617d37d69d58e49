package java.text;

/** Walks the characters of a text forwards and backwards over [begin, end). */
public interface CharacterIterator extends Cloneable {
    /** What the walk answers beyond either end of the text. */
    char DONE = '\uffff';

    char first();

    char last();

    char current();

    char next();

    char previous();

    char setIndex(int position);

    int getBeginIndex();

    int getEndIndex();

    int getIndex();

    Object clone();
}
