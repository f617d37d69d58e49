// A secure server of one file for the download tests, over Java's own TLS 1.0.
//
//     java file_server.java KEYSTORE PASSWORD FILE [TYPE]
//
// Prints "listening on PORT", then answers every request on loopback with the file, as
// "application/zip" and with its length, and hangs up. Given a type, it answers as HTTP/1.1 with
// that type and keeps each connection open for the next request.
import java.io.InputStream;
import java.io.OutputStream;
import java.io.FileInputStream;
import java.net.InetAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.KeyStore;
import java.security.Security;
import javax.net.ssl.KeyManagerFactory;
import javax.net.ssl.SSLContext;
import javax.net.ssl.SSLServerSocket;
import javax.net.ssl.SSLSocket;

class FileServer {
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
        byte[] body = Files.readAllBytes(Path.of(arguments[2]));
        String type = arguments.length > 3 ? arguments[3] : null;

        SSLServerSocket listener = (SSLServerSocket) context.getServerSocketFactory()
                .createServerSocket(0, 8, InetAddress.getLoopbackAddress());
        listener.setEnabledProtocols(new String[] {"SSLv2Hello", "TLSv1"});
        listener.setEnabledCipherSuites(new String[] {"SSL_RSA_WITH_RC4_128_SHA",
                "SSL_RSA_WITH_RC4_128_MD5", "SSL_RSA_WITH_3DES_EDE_CBC_SHA"});
        System.out.println("listening on " + listener.getLocalPort());
        System.out.flush();
        for (;;) {
            SSLSocket client = (SSLSocket) listener.accept();
            new Thread(() -> answer(client, body, type)).start();
        }
    }

    static void answer(SSLSocket client, byte[] body, String type) {
        try (client) {
            InputStream in = client.getInputStream();
            OutputStream out = client.getOutputStream();
            do {
                if (!readHead(in))
                    return;
                String status = type == null ? "HTTP/1.0 200 OK" : "HTTP/1.1 200 OK";
                out.write((status + "\r\nContent-Type: " + (type == null ? "application/zip" : type) +
                        "\r\nContent-Length: " + body.length + "\r\n\r\n")
                        .getBytes(StandardCharsets.US_ASCII));
                out.write(body);
                out.flush();
            } while (type != null);
        } catch (Exception failure) {
            System.out.println("failed: " + failure);
        }
    }

    // Up to the empty line; false when the client hangs up first.
    static boolean readHead(InputStream in) throws Exception {
        int ends = 0;
        while (ends < 4) {
            int c = in.read();
            if (c < 0)
                return false;
            ends = (c == '\r' || c == '\n') ? ends + 1 : 0;
        }
        return true;
    }
}
