import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.net.DatagramPacket;
import java.net.DatagramSocket;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;

/** One end of a conversation with another program on the loopback.
 *   client TCP-PORT UDP-PORT: sends lines and a datagram, and prints the answers;
 *   server: prints the port it listens on, then answers each line of one client. */
public class SocketPeer {
    /** A server that nobody calls gives up, so that its test ends. */
    static final int GIVE_UP_MILLIS = 30000;

    public static void main(String[] args) throws Exception {
        if (args[0].equals("client"))
            client(Integer.parseInt(args[1]), Integer.parseInt(args[2]));
        else
            server();
    }

    static void client(int tcpPort, int udpPort) throws Exception {
        Socket s = new Socket("localhost", tcpPort);
        PrintStream out = new PrintStream(s.getOutputStream(), true);
        BufferedReader in = new BufferedReader(new InputStreamReader(s.getInputStream()));
        String[] lines = {"hello", "sockets on the loopback", ""};
        for (int i = 0; i < lines.length; i++) {
            out.println(lines[i]);
            System.out.println("answer: " + in.readLine());
        }
        s.close();

        DatagramSocket d = new DatagramSocket();
        byte[] bytes = "a datagram".getBytes();
        InetAddress loopback = InetAddress.getByName("127.0.0.1");
        d.send(new DatagramPacket(bytes, bytes.length, loopback, udpPort));
        DatagramPacket reply = new DatagramPacket(new byte[64], 64);
        d.receive(reply);
        System.out.println("datagram: " + new String(reply.getData(), 0, reply.getLength())
            + " from " + reply.getAddress() + " " + (reply.getPort() == udpPort));
        d.close();
    }

    static void server() throws Exception {
        ServerSocket server = new ServerSocket(0, 1, InetAddress.getByName("127.0.0.1"));
        System.out.println("port " + server.getLocalPort());
        System.out.flush();
        server.setSoTimeout(GIVE_UP_MILLIS);
        Socket s = server.accept();
        BufferedReader in = new BufferedReader(new InputStreamReader(s.getInputStream()));
        PrintStream out = new PrintStream(s.getOutputStream(), true);
        int count = 0;
        for (String line; (line = in.readLine()) != null; count++)
            out.println(line.length() + " " + line.toUpperCase());
        System.out.println("served " + count + " lines from " + s.getInetAddress());
        s.close();
        server.close();
    }
}
