// A real TLS server on loopback, started for a test and stopped with it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "security/ssl/connection.h"
#include "tests/security/test_authority.h"

extern char** environ;

/// What every suite of TLS 1.0 that the client offers needs of the server.
inline constexpr std::string_view kTls10Priority =
    "NONE:+VERS-TLS1.0:+RSA:+ARCFOUR-128:+3DES-CBC:+SHA1:+MD5:+COMP-NULL:+SIGN-ALL:%COMPAT";

class TlsServer {
public:
    /// `gnutls-serv --http` for "localhost" with the test authority's certificate.
    static TlsServer* Gnutls() {
        const TestAuthority& authority = TestAuthority::Get();
        const uint16_t port = FreePort();
        // Line buffered, or the line that says it listens would wait in the pipe.
        return new TlsServer(
            {"stdbuf", "-oL", "gnutls-serv", "--http", "--port", std::to_string(port),
             "--x509certfile", authority.Path("localhost.pem"), "--x509keyfile",
             authority.Path("localhost.key"), "--priority", std::string{kTls10Priority}},
            "IPv4", port);
    }

    /// `openssl s_server -www` for "localhost". Its build speaks TLS 1.0 only with the suites
    /// that do not encrypt.
    static TlsServer* Openssl(const std::string& suites) {
        const TestAuthority& authority = TestAuthority::Get();
        const uint16_t port = FreePort();
        return new TlsServer(
            {"stdbuf", "-oL", "openssl", "s_server", "-www", "-tls1", "-accept",
             std::to_string(port), "-cert", authority.Path("localhost.pem"), "-key",
             authority.Path("localhost.key"), "-cipher", suites + ":@SECLEVEL=0"},
            "ACCEPT", port);
    }

    /// Java's server for "localhost", which speaks SSL 3.0 and TLS 1.0 with these suites. With
    /// `clientsOfRoot`, it asks for a certificate that the test root issued.
    static TlsServer* Java(std::initializer_list<std::string> suites, bool clientsOfRoot = false) {
        const TestAuthority& authority = TestAuthority::Get();
        if (!authority.Run("openssl pkcs12 -export -in localhost.pem -inkey localhost.key "
                           "-passout pass:testing -out localhost.p12") ||
            (clientsOfRoot && !authority.Run("rm -f trust.p12 && keytool -importcert -noprompt "
                                             "-file root.pem -alias root -storetype PKCS12 "
                                             "-keystore trust.p12 -storepass testing")))
            return new TlsServer({}, "", 0);
        std::vector<std::string> arguments{"java", TEST_DATA_DIR "/ssl_server.java",
                                           authority.Path("localhost.p12"), "testing"};
        if (clientsOfRoot)
            arguments.insert(arguments.end(), {"--clients", authority.Path("trust.p12")});
        arguments.insert(arguments.end(), suites);
        return new TlsServer(std::move(arguments), "listening on ", 0);
    }

    /// A Java program of the tests that prints "listening on " and its port once it listens.
    static TlsServer* JavaProgram(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "java");
        return new TlsServer(std::move(arguments), "listening on ", 0);
    }

    TlsServer(const TlsServer&) = delete;
    ~TlsServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_)
            fclose(output_);
    }

    bool ready() const { return port_ != 0; }
    uint16_t port() const { return port_; }

private:
    static uint16_t FreePort() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(probe, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        close(probe);
        return ntohs(address.sin_port);
    }

    /// Waits for the line holding `readyText`, which is followed by the port when none is given:
    /// the server says when it listens, so that nobody has to guess how long it takes.
    TlsServer(std::vector<std::string> arguments, std::string_view readyText, uint16_t port) {
        if (arguments.empty())
            return;
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const bool spawned =
            posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(pipe[1]);
        output_ = fdopen(pipe[0], "r");
        if (!spawned) {
            pid_ = 0;
            return;
        }
        char line[512];
        while (port_ == 0 && fgets(line, sizeof line, output_)) {
            const std::string_view text{line};
            if (const size_t at = text.find(readyText); at != text.npos)
                port_ = port != 0 ? port : std::atoi(line + at + readyText.size());
        }
    }

    uint16_t port_ = 0;
    pid_t pid_ = 0;
    FILE* output_ = nullptr;
};

/// One connection over a real socket, driven as the HTTP client drives it.
class Session {
public:
    Session(TSslContext& context, uint16_t port, SslOptions versions = {})
        : socket_(TSock_OpenTcp()),
          connection_(TSslConnection_Create(context, versions, "localhost", port)) {
        Status connected = TSock_Connect(socket_, {AddrKind::IPv4, {127, 0, 0, 1}}, port);
        while (connected == Status::TryLater && !Late())
            connected = TSock_WaitWritable(socket_);
        EXPECT_EQ(connected, Status::Ok);
        TSslConnection_SetSocket(*connection_, socket_);
    }
    Session(const Session&) = delete;
    ~Session() {
        (void)TSslConnection_Write(*connection_, {});
        TSslConnection_Destroy(connection_);
        TSock_Close(socket_);
    }

    SslResult Handshake() {
        SslResult result;
        while ((result = TSslConnection_Step(*connection_)) == SslResult::TryLater && !Late())
            TSock_Wait(socket_, SockEvent::Readable);
        return result;
    }

    /// Everything that the server answers to a request, up to its closing.
    std::string Get(std::string_view path) {
        const std::string request = "GET " + std::string{path} + " HTTP/1.0\r\n\r\n";
        TSslTransfer sent{SslResult::TryLater};
        while (sent.result == SslResult::TryLater && !Late())
            sent = TSslConnection_Write(*connection_, AsBytes(request));
        EXPECT_EQ(sent.result, SslResult::Ok);
        EXPECT_EQ(sent.count, request.size());
        std::string response;
        for (;;) {
            uint8_t buffer[1000];
            const TSslTransfer got = TSslConnection_Read(*connection_, buffer);
            if (got.result == SslResult::Ok)
                response.append(AsText({buffer, got.count}));
            else if (got.result == SslResult::TryLater && !Late())
                TSock_Wait(socket_, SockEvent::Readable);
            else
                break;
        }
        return response;
    }

    TSslConnection& connection() { return *connection_; }

private:
    bool Late() const { return std::chrono::steady_clock::now() > deadline_; }

    std::chrono::steady_clock::time_point deadline_ =
        std::chrono::steady_clock::now() + std::chrono::seconds{20};
    TSocket socket_;
    TSslConnection* connection_;
};
