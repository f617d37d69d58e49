// A second server for the tests: Java's own SSL, which still speaks SSL 3.0 and the export suites
// once its list of disabled algorithms is cleared.
//
//     java ssl_server.java KEYSTORE PASSWORD [--clients TRUSTSTORE] SUITE...
//
// Speaks SSL 3.0 and TLS 1.0 with the suites named; with --clients, only to clients whose
// certificate an authority of the trust store issued. Prints "listening on PORT", then answers
// every HTTP request on loopback with the protocol and suite that it used, and the client's name,
// and hangs up.
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.nio.charset.StandardCharsets;
import java.security.KeyStore;
import java.security.Security;
import java.io.FileInputStream;
import javax.net.ssl.KeyManagerFactory;
import javax.net.ssl.SSLContext;
import javax.net.ssl.SSLServerSocket;
import javax.net.ssl.SSLSocket;
import javax.net.ssl.TrustManagerFactory;

class SslServer {
    public static void main(String[] arguments) throws Exception {
        Security.setProperty("jdk.tls.disabledAlgorithms", "");
        Security.setProperty("jdk.certpath.disabledAlgorithms", "");
        Security.setProperty("jdk.tls.legacyAlgorithms", "");
        char[] password = arguments[1].toCharArray();
        KeyStore keys = KeyStore.getInstance("PKCS12");
        try (FileInputStream file = new FileInputStream(arguments[0])) {
            keys.load(file, password);
        }
        KeyManagerFactory managers = KeyManagerFactory.getInstance("SunX509");
        managers.init(keys, password);
        int firstSuite = 2;
        TrustManagerFactory trust = null;
        if (arguments[2].equals("--clients")) {
            KeyStore authorities = KeyStore.getInstance("PKCS12");
            try (FileInputStream file = new FileInputStream(arguments[3])) {
                authorities.load(file, password);
            }
            trust = TrustManagerFactory.getInstance("PKIX");
            trust.init(authorities);
            firstSuite = 4;
        }
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(managers.getKeyManagers(), trust == null ? null : trust.getTrustManagers(),
                null);

        SSLServerSocket listener = (SSLServerSocket) context.getServerSocketFactory()
                .createServerSocket(0, 8, InetAddress.getLoopbackAddress());
        listener.setEnabledProtocols(new String[] {"SSLv2Hello", "SSLv3", "TLSv1"});
        listener.setEnabledCipherSuites(
                java.util.Arrays.copyOfRange(arguments, firstSuite, arguments.length));
        listener.setNeedClientAuth(trust != null);
        System.out.println("listening on " + listener.getLocalPort());
        System.out.flush();
        for (;;) {
            SSLSocket client = (SSLSocket) listener.accept();
            new Thread(() -> answer(client)).start();
        }
    }

    static void answer(SSLSocket client) {
        try (client) {
            InputStream in = client.getInputStream();
            int ends = 0;
            while (ends < 4) {
                int c = in.read();
                if (c < 0)
                    return;
                ends = (c == '\r' || c == '\n') ? ends + 1 : 0;
            }
            String used = client.getSession().getProtocol() + " " +
                    client.getSession().getCipherSuite();
            if (client.getNeedClientAuth())
                used = client.getSession().getPeerPrincipal().getName() + " " + used;
            OutputStream out = client.getOutputStream();
            out.write(("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + used)
                    .getBytes(StandardCharsets.US_ASCII));
            out.flush();
        } catch (Exception failure) {
            System.out.println("failed: " + failure);
        }
    }
}
