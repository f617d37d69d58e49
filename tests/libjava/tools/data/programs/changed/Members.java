// Each member changed from what IncompatibleChanges was compiled against.
class Members {
    static int instanceNowStatic = 1;
    int staticNowInstance = 1;
    final int nowFinal = 0;
    static final int staticNowFinal = 0;

    static int virtualNowStatic() {
        return 1;
    }

    int staticNowVirtual() {
        return 1;
    }

    private int nowPrivate() {
        return 1;
    }
}
