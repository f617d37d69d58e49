package java.util;

/** A last-in, first-out stack of objects. */
public class Stack extends Vector {
    private static final long serialVersionUID = 1224463164541339165L;

    public Stack() {
    }

    public Object push(Object item) {
        addElement(item);
        return item;
    }

    public synchronized Object pop() {
        Object top = peek();
        removeElementAt(size() - 1);
        return top;
    }

    public synchronized Object peek() {
        int n = size();
        if (n == 0)
            throw new EmptyStackException();
        return elementAt(n - 1);
    }

    public boolean empty() {
        return size() == 0;
    }

    /** The distance from the top, 1 for the top itself, or -1. */
    public synchronized int search(Object o) {
        int i = lastIndexOf(o);
        return i >= 0 ? size() - i : -1;
    }
}
