// The method that the hostile classes NamedSuper and NearestSuper name in an invokespecial: which
// of the two bodies runs shows how the call was dispatched.
public class SuperBase {
    public void who() {
        throw new IllegalStateException();
    }
}
