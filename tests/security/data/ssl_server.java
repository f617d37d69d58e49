// A second server for the tests: Java's own SSL, which still speaks SSL 3.0 and the export suites
// once its list of disabled algorithms is cleared.
//
//     java ssl_server.java KEYSTORE PASSWORD SUITE...
//
// Speaks SSL 3.0 and TLS 1.0 with the suites named. Prints "listening on PORT", then answers every
// HTTP request on loopback with the protocol and suite that it used, and hangs up.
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
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(managers.getKeyManagers(), null, null);

        SSLServerSocket listener = (SSLServerSocket) context.getServerSocketFactory()
                .createServerSocket(0, 8, InetAddress.getLoopbackAddress());
        listener.setEnabledProtocols(new String[] {"SSLv2Hello", "SSLv3", "TLSv1"});
        listener.setEnabledCipherSuites(
                java.util.Arrays.copyOfRange(arguments, 2, arguments.length));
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
            OutputStream out = client.getOutputStream();
            out.write(("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + used)
                    .getBytes(StandardCharsets.US_ASCII));
            out.flush();
        } catch (Exception failure) {
            System.out.println("failed: " + failure);
        }
    }
}
