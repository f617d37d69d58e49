// An interface method called through an abstract class that only declares it by implementing it.
public interface Ring {
    int CAPACITY = 8;

    int next(int from);
}

abstract class BaseRing implements Ring {
    int twice(int from) {
        return next(next(from));
    }
}
