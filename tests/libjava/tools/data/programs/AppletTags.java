import java.io.StringReader;

import com.corvel.applet.AppletTagReader;
import com.corvel.applet.XAppletInfo;

/** Reads documents for their first applet and prints what it found. */
public class AppletTags {
    static final String[] DOCUMENTS = {
        "<html><body><p>x<APPLET CODE=\"Clock.class\" width=120 height=\"40\" codebase=classes"
            + " archive=\"a.jar,b.jar\">\n<param name=Text value=\"Hello there\">"
            + "<PARAM NAME=speed\tvalue = 5 ></applet><applet code=Second width=1 height=1></applet>",
        "<param name=a value=b><applet code=A width=1 height=2><param name=c value=d>",
        "<applet code=A width=1 height=1><applet code=B>",
        "<applet code=A mayscript width=1></applet>",
        "<applet code=A width=x height=2></applet>",
        "<p>no applet at all",
    };

    public static void main(String[] args) throws Exception {
        for (int i = 0; i < DOCUMENTS.length; i++) {
            XAppletInfo info =
                new AppletTagReader(new StringReader(DOCUMENTS[i])).readFirstApplet("doc");
            System.out.println(i + ": " + (info == null ? "none" : info.toString()));
        }
    }
}
