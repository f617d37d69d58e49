package java.awt.peer;

import java.awt.*;
import java.awt.image.ColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;

/** What a component asks of its native side. */
public interface ComponentPeer {
    void setVisible(boolean b);
    void setEnabled(boolean b);
    void paint(Graphics g);
    void repaint(long tm, int x, int y, int width, int height);
    void print(Graphics g);
    void setBounds(int x, int y, int width, int height);
    void handleEvent(AWTEvent e);
    Point getLocationOnScreen();
    Dimension getPreferredSize();
    Dimension getMinimumSize();
    ColorModel getColorModel();
    Toolkit getToolkit();
    Graphics getGraphics();
    FontMetrics getFontMetrics(Font font);
    void dispose();
    void setForeground(Color c);
    void setBackground(Color c);
    void setFont(Font f);
    void setCursor(Cursor cursor);
    void requestFocus();
    boolean isFocusTraversable();
    Image createImage(ImageProducer producer);
    Image createImage(int width, int height);
    boolean prepareImage(Image img, int w, int h, ImageObserver o);
    int checkImage(Image img, int w, int h, ImageObserver o);

    // The names of the first release, kept for peers written against them.
    Dimension preferredSize();
    Dimension minimumSize();
    void show();
    void hide();
    void enable();
    void disable();
    void reshape(int x, int y, int width, int height);
}
