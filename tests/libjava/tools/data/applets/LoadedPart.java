/** A class that the applet's archive holds. */
public class LoadedPart {
    public String where() {
        return getClass().getClassLoader().getClass().getName();
    }
}
