package java.awt;

/** The space a container keeps clear at each of its edges. */
public class Insets implements Cloneable, java.io.Serializable {
    private static final long serialVersionUID = -2272572637695466749L;

    // The natives fill these by name.
    public int top;
    public int left;
    public int bottom;
    public int right;

    public Insets(int top, int left, int bottom, int right) {
        this.top = top;
        this.left = left;
        this.bottom = bottom;
        this.right = right;
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof Insets))
            return false;
        Insets i = (Insets) obj;
        return top == i.top && left == i.left && bottom == i.bottom && right == i.right;
    }

    public int hashCode() {
        return top ^ (left * 31) ^ (bottom * 37) ^ (right * 43);
    }

    public String toString() {
        return getClass().getName() + "[top=" + top + ",left=" + left + ",bottom=" + bottom
            + ",right=" + right + "]";
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }
}
