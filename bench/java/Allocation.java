// Allocation: small objects, arrays and short lists that die young, and some that live on.
public class Allocation {
    static class Node {
        Node next;
        int value;

        Node(Node next, int value) {
            this.next = next;
            this.value = value;
        }
    }

    public static void main(String[] args) {
        Node kept = null;
        long sum = 0;
        for (int i = 0; i < 600000; i++) {
            Node list = null;
            for (int j = 0; j < 4; j++)
                list = new Node(list, i + j);
            int[] numbers = new int[8 + (i & 7)];
            numbers[i & 7] = list.value;
            sum += numbers[i & 7] + list.next.value;
            if ((i & 1023) == 0)
                kept = new Node(kept, i);
        }
        int length = 0;
        for (Node n = kept; n != null; n = n.next)
            length++;
        System.out.println(sum + " " + length);
    }
}
