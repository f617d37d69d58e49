import java.io.FileDescriptor;
import java.net.DatagramPacket;
import java.net.DatagramSocket;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;

/** The security manager's network checks, as sockets call them: each is printed, and connecting
 * to the port that the program names as forbidden is refused. */
public class SocketChecks {
    static int forbidden = -2;
    static int listening;
    static int refusedSender = -2;

    static class Recorder extends SecurityManager {
        public void checkConnect(String host, int port) {
            System.out.println("checkConnect " + host + " " + name(port));
            if (port == forbidden)
                throw new SecurityException("no");
        }

        public void checkListen(int port) {
            System.out.println("checkListen " + name(port));
        }

        public void checkAccept(String host, int port) {
            System.out.println("checkAccept " + host + " " + (port > 0));
            if (port == refusedSender)
                throw new SecurityException("no");
        }

        public void checkPropertyAccess(String key) {
        }

        public void checkAccess(Thread t) {
        }

        public void checkAccess(ThreadGroup g) {
        }

        public void checkRead(FileDescriptor fd) {
        }

        public void checkWrite(FileDescriptor fd) {
        }

        public void checkExit(int status) {
        }

        static String name(int port) {
            if (port == listening)
                return "the server's port";
            return port <= 0 ? String.valueOf(port) : "another port";
        }
    }

    public static void main(String[] args) throws Exception {
        InetAddress loopback = InetAddress.getByName("127.0.0.1");
        ServerSocket server = new ServerSocket(0, 1, loopback);
        listening = server.getLocalPort();
        System.setSecurityManager(new Recorder());
        System.out.println("by name: " + InetAddress.getByName("localhost"));
        Socket client = new Socket(loopback, listening);
        Socket peer = server.accept();
        client.close();
        peer.close();
        forbidden = listening;
        try {
            new Socket(loopback, listening);
            System.out.println("connected where it may not");
        } catch (SecurityException e) {
            System.out.println("refused by the security manager");
        }
        server.close();

        ServerSocket anyPort = new ServerSocket(0);
        anyPort.close();
        DatagramSocket a = new DatagramSocket();
        DatagramSocket b = new DatagramSocket(0, loopback);
        listening = b.getLocalPort();
        byte[] bytes = "hi".getBytes();
        a.send(new DatagramPacket(bytes, bytes.length, loopback, listening));
        DatagramPacket got = new DatagramPacket(new byte[8], 8);
        b.receive(got);
        System.out.println("received " + got.getLength());
        forbidden = listening;
        try {
            a.send(new DatagramPacket(bytes, bytes.length, loopback, listening));
            System.out.println("sent where it may not");
        } catch (SecurityException e) {
            System.out.println("send refused by the security manager");
        }

        // A datagram from a sender that may not be heard is dropped, and the next one is taken.
        DatagramSocket c = new DatagramSocket(0, loopback);
        refusedSender = c.getLocalPort();
        forbidden = -2;
        byte[] unheard = "unheard".getBytes();
        c.send(new DatagramPacket(unheard, unheard.length, loopback, listening));
        a.send(new DatagramPacket(bytes, bytes.length, loopback, listening));
        got = new DatagramPacket(new byte[8], 8);
        b.receive(got);
        System.out.println("received " + new String(got.getData(), 0, got.getLength()));
        a.close();
        b.close();
        c.close();
    }
}
