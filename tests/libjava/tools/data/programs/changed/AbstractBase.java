// Now abstract: its one method has no body, which its subclass still lacks.
abstract class AbstractBase {
    abstract int nowAbstract();
}

class ConcreteChild extends AbstractBase {
    int nowAbstract() {
        return 0;
    }
}
