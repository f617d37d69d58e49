/** What a class of another loader makes for the program that loaded it. */
public interface Maker {
    Object emptyArray();

    boolean isMine(Object array);
}
