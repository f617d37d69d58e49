package java.awt.event;

import java.awt.Component;
import java.awt.Container;

/** A component was added to or removed from a container. */
public class ContainerEvent extends ComponentEvent {
    public static final int CONTAINER_FIRST = 300;
    public static final int CONTAINER_LAST = 301;
    public static final int COMPONENT_ADDED = CONTAINER_FIRST;
    public static final int COMPONENT_REMOVED = 1 + CONTAINER_FIRST;

    Component child;

    public ContainerEvent(Component source, int id, Component child) {
        super(source, id);
        this.child = child;
    }

    public Container getContainer() {
        return (Container) source;
    }

    public Component getChild() {
        return child;
    }

    public String paramString() {
        String typeStr;
        switch (id) {
        case COMPONENT_ADDED:
            typeStr = "COMPONENT_ADDED";
            break;
        case COMPONENT_REMOVED:
            typeStr = "COMPONENT_REMOVED";
            break;
        default:
            typeStr = "unknown type";
        }
        return typeStr + ",child=" + child.getName();
    }
}
