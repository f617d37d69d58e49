import java.awt.Color;

/** What JarApplet loads by name from its archive. */
public class JarPart {
    public Color colour() {
        return Color.magenta;
    }

    public String name() {
        return "part in magenta";
    }
}
