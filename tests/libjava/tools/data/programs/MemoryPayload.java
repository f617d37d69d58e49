/** A class that a loader of its own defines; its empty array outlives that loader's other uses. */
public class MemoryPayload implements Maker {
    public Object emptyArray() {
        return new MemoryPayload[0];
    }

    public boolean isMine(Object array) {
        return array instanceof MemoryPayload[] && array.getClass().getName().equals("[LMemoryPayload;");
    }
}
