package java.awt.event;

import java.util.EventListener;

/** Receives ActionEvents. */
public interface ActionListener extends EventListener {
    void actionPerformed(ActionEvent e);
}
