package java.awt;

import java.awt.event.*;
import java.util.EventListener;

/**
 * A pair of listeners that passes each event to both, first a then b. Chains of these hold a
 * component's listeners of one kind; add and remove give back a new chain and leave the old one
 * whole, so an event being delivered meanwhile reaches the listeners it started with.
 */
public class AWTEventMulticaster
    implements ComponentListener, ContainerListener, FocusListener, KeyListener, MouseListener,
               MouseMotionListener, WindowListener, ActionListener, ItemListener,
               AdjustmentListener, TextListener {
    protected final EventListener a;
    protected final EventListener b;

    protected AWTEventMulticaster(EventListener a, EventListener b) {
        this.a = a;
        this.b = b;
    }

    /** This chain without oldl; this chain itself when oldl is not in it. */
    protected EventListener remove(EventListener oldl) {
        if (oldl == a)
            return b;
        if (oldl == b)
            return a;
        EventListener a2 = removeInternal(a, oldl);
        EventListener b2 = removeInternal(b, oldl);
        if (a2 == a && b2 == b)
            return this;
        return addInternal(a2, b2);
    }

    public void componentResized(ComponentEvent e) {
        ((ComponentListener) a).componentResized(e);
        ((ComponentListener) b).componentResized(e);
    }

    public void componentMoved(ComponentEvent e) {
        ((ComponentListener) a).componentMoved(e);
        ((ComponentListener) b).componentMoved(e);
    }

    public void componentShown(ComponentEvent e) {
        ((ComponentListener) a).componentShown(e);
        ((ComponentListener) b).componentShown(e);
    }

    public void componentHidden(ComponentEvent e) {
        ((ComponentListener) a).componentHidden(e);
        ((ComponentListener) b).componentHidden(e);
    }

    public void componentAdded(ContainerEvent e) {
        ((ContainerListener) a).componentAdded(e);
        ((ContainerListener) b).componentAdded(e);
    }

    public void componentRemoved(ContainerEvent e) {
        ((ContainerListener) a).componentRemoved(e);
        ((ContainerListener) b).componentRemoved(e);
    }

    public void focusGained(FocusEvent e) {
        ((FocusListener) a).focusGained(e);
        ((FocusListener) b).focusGained(e);
    }

    public void focusLost(FocusEvent e) {
        ((FocusListener) a).focusLost(e);
        ((FocusListener) b).focusLost(e);
    }

    public void keyTyped(KeyEvent e) {
        ((KeyListener) a).keyTyped(e);
        ((KeyListener) b).keyTyped(e);
    }

    public void keyPressed(KeyEvent e) {
        ((KeyListener) a).keyPressed(e);
        ((KeyListener) b).keyPressed(e);
    }

    public void keyReleased(KeyEvent e) {
        ((KeyListener) a).keyReleased(e);
        ((KeyListener) b).keyReleased(e);
    }

    public void mouseClicked(MouseEvent e) {
        ((MouseListener) a).mouseClicked(e);
        ((MouseListener) b).mouseClicked(e);
    }

    public void mousePressed(MouseEvent e) {
        ((MouseListener) a).mousePressed(e);
        ((MouseListener) b).mousePressed(e);
    }

    public void mouseReleased(MouseEvent e) {
        ((MouseListener) a).mouseReleased(e);
        ((MouseListener) b).mouseReleased(e);
    }

    public void mouseEntered(MouseEvent e) {
        ((MouseListener) a).mouseEntered(e);
        ((MouseListener) b).mouseEntered(e);
    }

    public void mouseExited(MouseEvent e) {
        ((MouseListener) a).mouseExited(e);
        ((MouseListener) b).mouseExited(e);
    }

    public void mouseDragged(MouseEvent e) {
        ((MouseMotionListener) a).mouseDragged(e);
        ((MouseMotionListener) b).mouseDragged(e);
    }

    public void mouseMoved(MouseEvent e) {
        ((MouseMotionListener) a).mouseMoved(e);
        ((MouseMotionListener) b).mouseMoved(e);
    }

    public void windowOpened(WindowEvent e) {
        ((WindowListener) a).windowOpened(e);
        ((WindowListener) b).windowOpened(e);
    }

    public void windowClosing(WindowEvent e) {
        ((WindowListener) a).windowClosing(e);
        ((WindowListener) b).windowClosing(e);
    }

    public void windowClosed(WindowEvent e) {
        ((WindowListener) a).windowClosed(e);
        ((WindowListener) b).windowClosed(e);
    }

    public void windowIconified(WindowEvent e) {
        ((WindowListener) a).windowIconified(e);
        ((WindowListener) b).windowIconified(e);
    }

    public void windowDeiconified(WindowEvent e) {
        ((WindowListener) a).windowDeiconified(e);
        ((WindowListener) b).windowDeiconified(e);
    }

    public void windowActivated(WindowEvent e) {
        ((WindowListener) a).windowActivated(e);
        ((WindowListener) b).windowActivated(e);
    }

    public void windowDeactivated(WindowEvent e) {
        ((WindowListener) a).windowDeactivated(e);
        ((WindowListener) b).windowDeactivated(e);
    }

    public void actionPerformed(ActionEvent e) {
        ((ActionListener) a).actionPerformed(e);
        ((ActionListener) b).actionPerformed(e);
    }

    public void itemStateChanged(ItemEvent e) {
        ((ItemListener) a).itemStateChanged(e);
        ((ItemListener) b).itemStateChanged(e);
    }

    public void adjustmentValueChanged(AdjustmentEvent e) {
        ((AdjustmentListener) a).adjustmentValueChanged(e);
        ((AdjustmentListener) b).adjustmentValueChanged(e);
    }

    public void textValueChanged(TextEvent e) {
        ((TextListener) a).textValueChanged(e);
        ((TextListener) b).textValueChanged(e);
    }

    public static ComponentListener add(ComponentListener a, ComponentListener b) {
        return (ComponentListener) addInternal(a, b);
    }

    public static ComponentListener remove(ComponentListener l, ComponentListener oldl) {
        return (ComponentListener) removeInternal(l, oldl);
    }

    public static ContainerListener add(ContainerListener a, ContainerListener b) {
        return (ContainerListener) addInternal(a, b);
    }

    public static ContainerListener remove(ContainerListener l, ContainerListener oldl) {
        return (ContainerListener) removeInternal(l, oldl);
    }

    public static FocusListener add(FocusListener a, FocusListener b) {
        return (FocusListener) addInternal(a, b);
    }

    public static FocusListener remove(FocusListener l, FocusListener oldl) {
        return (FocusListener) removeInternal(l, oldl);
    }

    public static KeyListener add(KeyListener a, KeyListener b) {
        return (KeyListener) addInternal(a, b);
    }

    public static KeyListener remove(KeyListener l, KeyListener oldl) {
        return (KeyListener) removeInternal(l, oldl);
    }

    public static MouseListener add(MouseListener a, MouseListener b) {
        return (MouseListener) addInternal(a, b);
    }

    public static MouseListener remove(MouseListener l, MouseListener oldl) {
        return (MouseListener) removeInternal(l, oldl);
    }

    public static MouseMotionListener add(MouseMotionListener a, MouseMotionListener b) {
        return (MouseMotionListener) addInternal(a, b);
    }

    public static MouseMotionListener remove(MouseMotionListener l, MouseMotionListener oldl) {
        return (MouseMotionListener) removeInternal(l, oldl);
    }

    public static WindowListener add(WindowListener a, WindowListener b) {
        return (WindowListener) addInternal(a, b);
    }

    public static WindowListener remove(WindowListener l, WindowListener oldl) {
        return (WindowListener) removeInternal(l, oldl);
    }

    public static ActionListener add(ActionListener a, ActionListener b) {
        return (ActionListener) addInternal(a, b);
    }

    public static ActionListener remove(ActionListener l, ActionListener oldl) {
        return (ActionListener) removeInternal(l, oldl);
    }

    public static ItemListener add(ItemListener a, ItemListener b) {
        return (ItemListener) addInternal(a, b);
    }

    public static ItemListener remove(ItemListener l, ItemListener oldl) {
        return (ItemListener) removeInternal(l, oldl);
    }

    public static AdjustmentListener add(AdjustmentListener a, AdjustmentListener b) {
        return (AdjustmentListener) addInternal(a, b);
    }

    public static AdjustmentListener remove(AdjustmentListener l, AdjustmentListener oldl) {
        return (AdjustmentListener) removeInternal(l, oldl);
    }

    public static TextListener add(TextListener a, TextListener b) {
        return (TextListener) addInternal(a, b);
    }

    public static TextListener remove(TextListener l, TextListener oldl) {
        return (TextListener) removeInternal(l, oldl);
    }

    protected static EventListener addInternal(EventListener a, EventListener b) {
        if (a == null)
            return b;
        if (b == null)
            return a;
        return new AWTEventMulticaster(a, b);
    }

    protected static EventListener removeInternal(EventListener l, EventListener oldl) {
        if (l == oldl || l == null)
            return null;
        if (l instanceof AWTEventMulticaster)
            return ((AWTEventMulticaster) l).remove(oldl);
        return l;
    }
}
