/** An applet whose class comes only from an archive. */
public class PackedApplet extends LifeApplet {
    public void init() {
        System.out.println("init from the archive: " + getParameter("text"));
    }
}
