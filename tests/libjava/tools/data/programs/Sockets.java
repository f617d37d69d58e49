import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.InterruptedIOException;
import java.io.OutputStream;
import java.io.PrintStream;
import java.net.ConnectException;
import java.net.DatagramPacket;
import java.net.DatagramSocket;
import java.net.InetAddress;
import java.net.MulticastSocket;
import java.net.ServerSocket;
import java.net.Socket;
import java.net.SocketException;
import java.net.UnknownHostException;

/** Sockets, datagrams and host addresses on the loopback: what a program sees of java.net. */
public class Sockets {
    static InetAddress loopback;

    public static void main(String[] args) throws Exception {
        lookUps();
        echo();
        timeOuts();
        peerClosesMidRead();
        closedSockets();
        options();
        datagrams();
        refused();
    }

    static void lookUps() throws Exception {
        InetAddress byName = InetAddress.getByName("localhost");
        loopback = InetAddress.getByName("127.0.0.1");
        System.out.println("localhost: " + byName + " " + byName.getHostAddress());
        System.out.println("literal: " + loopback + " " + loopback.getHostName() + " " + loopback);
        byte[] bytes = loopback.getAddress();
        System.out.println("bytes: " + bytes[0] + "." + bytes[1] + "." + bytes[2] + "." + bytes[3]);
        System.out.println("equal: " + byName.equals(loopback) + " " + byName.hashCode() + " "
            + loopback.hashCode());
        System.out.println("all: " + InetAddress.getAllByName("localhost")[0]);
        System.out.println("empty: " + InetAddress.getByName(""));
        System.out.println("multicast: " + InetAddress.getByName("224.0.0.1").isMulticastAddress()
            + " " + loopback.isMulticastAddress());
        System.out.println("broadcast: " + InetAddress.getByName("255.255.255.255"));
        try {
            InetAddress.getByName("no..such.host.invalid");
            System.out.println("found a host that does not exist");
        } catch (UnknownHostException e) {
            System.out.println("unknown host");
        }
    }

    // A server thread accepts two clients and serves each on a thread of its own, while the main
    // thread talks to both at once: no wait of one thread holds up the others.
    static void echo() throws Exception {
        final ServerSocket server = new ServerSocket(0, 5, loopback);
        Thread acceptor = new Thread() {
            public void run() {
                try {
                    for (int n = 0; n < 2; n++)
                        new Echo(server.accept()).start();
                } catch (IOException e) {
                    System.out.println("acceptor: " + e);
                }
            }
        };
        acceptor.start();
        Socket first = new Socket("localhost", server.getLocalPort());
        Socket second = new Socket(loopback, server.getLocalPort());
        System.out.println("peer: " + first.getInetAddress() + " " + second.getInetAddress() + " "
            + (first.getPort() == server.getLocalPort()));
        BufferedReader firstIn = reader(first);
        BufferedReader secondIn = reader(second);
        PrintStream firstOut = new PrintStream(first.getOutputStream(), true);
        PrintStream secondOut = new PrintStream(second.getOutputStream(), true);
        for (int i = 0; i < 3; i++) {
            firstOut.println("first " + i);
            secondOut.println("second " + i);
            System.out.println(secondIn.readLine() + ", " + firstIn.readLine());
        }
        StringBuffer big = new StringBuffer();
        for (int i = 0; i < 20000; i++)
            big.append((char) ('a' + i % 26));
        firstOut.println(big);
        System.out.println("long line back whole: " + firstIn.readLine().equals("echo " + big));
        first.close();
        second.close();
        acceptor.join();
        server.close();
    }

    static BufferedReader reader(Socket s) throws IOException {
        return new BufferedReader(new InputStreamReader(s.getInputStream()));
    }

    static class Echo extends Thread {
        private final Socket socket;

        Echo(Socket socket) {
            this.socket = socket;
        }

        public void run() {
            try {
                BufferedReader in = reader(socket);
                PrintStream out = new PrintStream(socket.getOutputStream(), true);
                for (String line; (line = in.readLine()) != null;)
                    out.println("echo " + line);
                socket.close();
            } catch (IOException e) {
                System.out.println("echo: " + e);
            }
        }
    }

    // A silent peer: reads and accepts give up after their time-out, and the socket still works.
    static void timeOuts() throws Exception {
        ServerSocket server = new ServerSocket(0, 1, loopback);
        server.setSoTimeout(100);
        System.out.println("accept time-out: " + server.getSoTimeout());
        try {
            server.accept();
            System.out.println("accepted nobody");
        } catch (InterruptedIOException e) {
            System.out.println("accept timed out");
        }
        server.setSoTimeout(0);
        Socket client = new Socket(loopback, server.getLocalPort());
        Socket peer = server.accept();
        client.setSoTimeout(200);
        InputStream in = client.getInputStream();
        try {
            in.read();
            System.out.println("read from a silent peer");
        } catch (InterruptedIOException e) {
            System.out.println("read timed out");
        }
        peer.getOutputStream().write('x');
        System.out.println("then read: " + (char) in.read());
        client.close();
        peer.close();
        server.close();
    }

    // The peer writes and closes: what came is read, then the end of the stream, again and again.
    static void peerClosesMidRead() throws Exception {
        final ServerSocket server = new ServerSocket(0, 1, loopback);
        Thread writer = new Thread() {
            public void run() {
                try {
                    Socket s = server.accept();
                    OutputStream out = s.getOutputStream();
                    out.write("abc".getBytes());
                    s.close();
                } catch (IOException e) {
                    System.out.println("writer: " + e);
                }
            }
        };
        writer.start();
        Socket client = new Socket("localhost", server.getLocalPort());
        InputStream in = client.getInputStream();
        System.out.println("first: " + (char) in.read() + ", available: " + in.available());
        byte[] rest = new byte[10];
        System.out.println("empty read: " + in.read(rest, 0, 0));
        System.out.println("rest: " + new String(rest, 0, in.read(rest)));
        System.out.println("end: " + in.read() + " " + in.read(rest) + " " + in.read());
        writer.join();
        client.close();
        server.close();
    }

    static void closedSockets() throws Exception {
        ServerSocket server = new ServerSocket(0, 2, loopback);
        Socket client = new Socket(loopback, server.getLocalPort());
        Socket peer = server.accept();
        InputStream in = client.getInputStream();
        OutputStream out = client.getOutputStream();
        client.close();
        client.close();
        System.out.println("closed twice");
        try {
            in.read();
            System.out.println("read a closed socket");
        } catch (SocketException e) {
            System.out.println("read after close: SocketException");
        }
        try {
            out.write(1);
            System.out.println("wrote a closed socket");
        } catch (SocketException e) {
            System.out.println("write after close: SocketException");
        }
        try {
            client.getInputStream();
            System.out.println("streams of a closed socket");
        } catch (SocketException e) {
            System.out.println("streams after close: SocketException");
        }
        peer.close();

        // Closing a socket's input stream closes the socket.
        client = new Socket(loopback, server.getLocalPort());
        peer = server.accept();
        out = client.getOutputStream();
        client.getInputStream().close();
        try {
            out.write(1);
            System.out.println("wrote after closing the input");
        } catch (SocketException e) {
            System.out.println("write after closing the input: SocketException");
        }
        client.close();
        peer.close();
        server.close();
    }

    static void options() throws Exception {
        ServerSocket server = new ServerSocket(0, 1, loopback);
        Socket client = new Socket(loopback, server.getLocalPort());
        Socket peer = server.accept();
        System.out.println("no delay: " + client.getTcpNoDelay());
        client.setTcpNoDelay(true);
        System.out.println("no delay set: " + client.getTcpNoDelay());
        System.out.println("linger: " + client.getSoLinger());
        client.setSoLinger(true, 5);
        System.out.println("linger set: " + client.getSoLinger());
        client.setSoLinger(false, 0);
        System.out.println("linger off: " + client.getSoLinger());
        System.out.println("time-out: " + client.getSoTimeout());
        client.setSoTimeout(300);
        System.out.println("time-out set: " + client.getSoTimeout());
        System.out.println("local address: " + client.getLocalAddress());
        System.out.println("ports: " + (client.getLocalPort() == peer.getPort()) + " "
            + (client.getPort() == peer.getLocalPort()) + " " + peer.getInetAddress());
        try {
            client.setSoTimeout(-1);
            System.out.println("negative time-out taken");
        } catch (IllegalArgumentException e) {
            System.out.println("negative time-out refused");
        }
        client.close();
        peer.close();
        server.close();
    }

    static void datagrams() throws Exception {
        DatagramSocket a = new DatagramSocket();
        DatagramSocket b = new DatagramSocket(0, loopback);
        System.out.println("bound: " + a.getLocalAddress() + " " + b.getLocalAddress() + " "
            + (a.getLocalPort() > 0) + " " + (a.getLocalPort() != b.getLocalPort()));
        byte[] ping = "ping".getBytes();
        a.send(new DatagramPacket(ping, ping.length, loopback, b.getLocalPort()));
        DatagramPacket got = new DatagramPacket(new byte[100], 100);
        b.receive(got);
        System.out.println("received: " + new String(got.getData(), 0, got.getLength()) + " "
            + got.getLength() + " from " + got.getAddress() + " "
            + (got.getPort() == a.getLocalPort()));
        byte[] pong = "pong, and more".getBytes();
        b.send(new DatagramPacket(pong, pong.length, got.getAddress(), got.getPort()));
        DatagramPacket small = new DatagramPacket(new byte[4], 4);
        a.receive(small);
        System.out.println("cut to the packet: " + new String(small.getData(), 0, small.getLength())
            + " " + small.getLength());
        b.setSoTimeout(150);
        try {
            b.receive(got);
            System.out.println("received from nobody");
        } catch (InterruptedIOException e) {
            System.out.println("receive timed out");
        }
        try {
            new DatagramPacket(new byte[4], 5);
            System.out.println("packet longer than its buffer");
        } catch (IllegalArgumentException e) {
            System.out.println("packet length refused");
        }
        a.close();
        b.close();
        a.close();

        MulticastSocket m = new MulticastSocket();
        System.out.println("ttl: " + m.getTTL());
        m.setTTL((byte) 64);
        System.out.println("ttl set: " + m.getTTL());
        m.setTTL((byte) 200);
        System.out.println("ttl of 200: " + (m.getTTL() & 0xFF));
        m.close();
    }

    static void refused() throws Exception {
        ServerSocket server = new ServerSocket(0, 1, loopback);
        int port = server.getLocalPort();
        server.close();
        try {
            new Socket(loopback, port);
            System.out.println("connected to a closed port");
        } catch (ConnectException e) {
            System.out.println("connection refused");
        }
    }
}
