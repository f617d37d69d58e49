package java.awt;

/** Check boxes of which at most one is on: turning one on turns the others off. */
public class CheckboxGroup implements java.io.Serializable {
    private static final long serialVersionUID = 3729780091441768983L;

    Checkbox selectedCheckbox;

    public CheckboxGroup() {
    }

    public Checkbox getSelectedCheckbox() {
        return getCurrent();
    }

    /** @deprecated Use getSelectedCheckbox. */
    public Checkbox getCurrent() {
        return selectedCheckbox;
    }

    public void setSelectedCheckbox(Checkbox box) {
        setCurrent(box);
    }

    /** @deprecated Use setSelectedCheckbox. A box of another group changes nothing. */
    public synchronized void setCurrent(Checkbox box) {
        if (box != null && box.group != this)
            return;
        Checkbox oldChoice = selectedCheckbox;
        selectedCheckbox = box;
        if (oldChoice != null && oldChoice != box && oldChoice.group == this)
            oldChoice.setStateInternal(false);
        if (box != null && oldChoice != box && !box.getState())
            box.setStateInternal(true);
    }

    public String toString() {
        return getClass().getName() + "[selectedCheckbox=" + selectedCheckbox + "]";
    }
}
