// Overrides SuperBase.who, between SuperBase and the hostile classes that extend it.
public class SuperMiddle extends SuperBase {
    public void who() {
        throw new UnsupportedOperationException();
    }
}
