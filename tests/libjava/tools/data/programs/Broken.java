// Classes that changed or went away after this one was compiled: the changed folder's CircleB
// extends CircleA and its Lower extends Upper, and Vanished.class is deleted after compiling.
// Each use of a class that failed fails again with the same error.
public class Broken {
    static Object something = new Object();

    static void useVanished(int use) {
        switch (use) {
        case 0: new Vanished(); break;
        case 1: something = new Vanished[1]; break;
        case 2: something = new Vanished[1][2]; break;
        case 3: something = (Vanished) something; break;
        case 4: System.out.println(something instanceof Vanished); break;
        case 5: Vanished.touch(); break;
        }
    }

    public static void main(String[] args) {
        for (int round = 0; round < 2; round++) {
            for (int use = 0; use < 6; use++) {
                try {
                    useVanished(use);
                    System.out.println("vanished " + use + " passed");
                } catch (Throwable t) {
                    System.out.println("vanished " + use + " " + t.getClass().getName());
                }
            }
        }
        try {
            System.out.println(new Round().toString());
        } catch (Throwable t) {
            System.out.println("circular interfaces " + t.getClass().getName());
        }
        try {
            System.out.println(new Upper().toString());
        } catch (Throwable t) {
            System.out.println("circular superclasses " + t.getClass().getName());
        }
        // Compiled for 1.1, a call through an abstract class names the class, though only an
        // interface that it implements declares the method.
        Partial partial = new Whole();
        System.out.println("through the abstract class: " + partial.name());
    }
}

class Vanished {
    static void touch() {}
}

interface CircleA extends CircleB {}

interface CircleB {}

class Round implements CircleA {}

class Upper extends Lower {}

class Lower {}

interface Named {
    String name();
}

abstract class Partial implements Named {}

class Whole extends Partial {
    public String name() {
        return "whole";
    }
}
