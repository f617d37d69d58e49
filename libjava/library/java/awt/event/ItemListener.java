package java.awt.event;

import java.util.EventListener;

/** Receives ItemEvents. */
public interface ItemListener extends EventListener {
    void itemStateChanged(ItemEvent e);
}
