// No longer implements Task.
class Implementer {
    public int go() {
        return 1;
    }
}
