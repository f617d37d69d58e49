// Classes that changed incompatibly after this one was compiled (the changed folder's versions
// replace them): each instruction that meets the change raises the error that the virtual machine
// gives for it, at every use.
public class IncompatibleChanges {
    static String run(int use) {
        switch (use) {
        case 0: return "" + new NowAbstract();
        case 1: return "" + new NowInterface();
        case 2: return "" + new Members().instanceNowStatic;
        case 3: new Members().instanceNowStatic = 2; return "stored";
        case 4: return "" + Members.staticNowInstance;
        case 5: Members.staticNowInstance = 3; return "stored";
        case 6: new Members().nowFinal = 4; return "stored";
        case 7: Members.staticNowFinal = 5; return "stored";
        case 8: return "" + new Members().virtualNowStatic();
        case 9: return "" + Members.staticNowVirtual();
        case 10: return "" + ((Task) new Implementer()).go();
        case 11: return "" + new ConcreteChild().nowAbstract();
        case 12: return "" + new Members().nowPrivate();
        }
        return "";
    }

    public static void main(String[] args) {
        for (int round = 0; round < 2; round++) {
            for (int use = 0; use <= 12; use++) {
                try {
                    System.out.println(use + " " + run(use));
                } catch (Throwable t) {
                    System.out.println(use + " " + t.getClass().getName());
                }
            }
        }
    }
}

class NowAbstract {}

class NowInterface {}

class Members {
    int instanceNowStatic = 1;
    static int staticNowInstance = 1;
    int nowFinal;
    static int staticNowFinal;

    int virtualNowStatic() {
        return 1;
    }

    static int staticNowVirtual() {
        return 1;
    }

    int nowPrivate() {
        return 1;
    }
}

interface Task {
    int go();
}

class Implementer implements Task {
    public int go() {
        return 1;
    }
}

abstract class AbstractBase {
    int nowAbstract() {
        return 1;
    }
}

class ConcreteChild extends AbstractBase {}
