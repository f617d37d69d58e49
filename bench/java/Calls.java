// Method calls of every kind: static, virtual through two classes, private, interface and super.
public class Calls {
    interface Step {
        int step(int x);
    }

    static class Base implements Step {
        public int step(int x) {
            return x + 1;
        }

        int twice(int x) {
            return step(step(x));
        }
    }

    static class Derived extends Base {
        public int step(int x) {
            return super.step(x) ^ 1;
        }
    }

    private int own(int x) {
        return x - 1;
    }

    static int add(int a, int b) {
        return a + b;
    }

    public static void main(String[] args) {
        Calls self = new Calls();
        Base[] bases = {new Base(), new Derived()};
        Step step = bases[1];
        int sum = 0;
        for (int i = 0; i < 1500000; i++) {
            Base base = bases[i & 1];
            sum = add(sum, base.twice(i));
            sum = add(sum, step.step(i));
            sum += self.own(i);
        }
        System.out.println(sum);
    }
}
