public class Greeting {
    static final String TEXT = "hello";
    static int count;

    public static void main(String[] args) {
        count++;
        System.out.println(TEXT);
    }
}
