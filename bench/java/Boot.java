// The boot row: the time until the first line of main is printed, and no more.
public class Boot {
    public static void main(String[] args) {
        System.out.println("up");
    }
}
