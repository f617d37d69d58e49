import java.applet.Applet;

/**
 * An applet that says what the browser tells it of its page, and whether its frame shows, at each
 * step of its life.
 */
public class LifeApplet extends Applet {
    public void init() {
        System.out.println("init: text " + getParameter("TEXT") + ", document base "
            + getDocumentBase() + ", code base " + getCodeBase() + ", active " + isActive());
    }

    public void start() {
        System.out.println("start: active " + isActive() + ", frame showing "
            + (getParent() != null && getParent().isShowing()));
    }

    public void stop() {
        System.out.println("stop");
    }

    public void destroy() {
        System.out.println("destroy: active " + isActive());
    }
}
