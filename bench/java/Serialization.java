// Serialization of a graph of 10,000 objects, with cycles, arrays and strings, written to bytes and
// read back. The graph is wide rather than deep, so that writing it does not recurse 10,000 times.
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.ObjectInputStream;
import java.io.ObjectOutputStream;
import java.io.Serializable;

public class Serialization {
    static class Node implements Serializable {
        int id;
        long weight;
        double score;
        String name;
        Node partner;
        Node[] links;

        Node(int id) {
            this.id = id;
            weight = id * 31L;
            score = id / 3.0;
            name = (id % 10 == 0) ? "node" + id : null;
        }
    }

    static final int NODES = 10000;

    static Node[] makeGraph() {
        Node[] nodes = new Node[NODES];
        for (int i = 0; i < NODES; i++)
            nodes[i] = new Node(i);
        for (int i = 0; i < NODES; i++) {
            nodes[i].partner = nodes[i ^ 1];
            if (i % 100 == 0) {
                nodes[i].links = new Node[4];
                for (int j = 0; j < 4; j++)
                    nodes[i].links[j] = nodes[(i * 7 + j * 13) % NODES];
            }
        }
        return nodes;
    }

    public static void main(String[] args) throws Exception {
        Node[] graph = makeGraph();
        long total = 0;
        for (int round = 0; round < 3; round++) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            ObjectOutputStream out = new ObjectOutputStream(bytes);
            out.writeObject(graph);
            out.close();
            byte[] written = bytes.toByteArray();
            ObjectInputStream in = new ObjectInputStream(new ByteArrayInputStream(written));
            Node[] back = (Node[]) in.readObject();
            int pairs = 0;
            for (int i = 0; i < back.length; i++)
                if (back[i].partner.partner == back[i])
                    pairs++;
            total += written.length + pairs + back[0].links.length;
        }
        System.out.println(total);
    }
}
