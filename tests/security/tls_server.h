// A real TLS server on loopback, started for a test and stopped with it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

class TlsServer {
public:
    /// `gnutls-serv --http` with the certificate chain and key in these files.
    TlsServer(const std::string& chainFile, const std::string& keyFile, const std::string& priority)
        : port_(FreePort()) {
        // Line buffered, or the line that says it listens would wait in the pipe.
        Start({"stdbuf", "-oL", "gnutls-serv", "--http", "--port", std::to_string(port_),
               "--x509certfile", chainFile, "--x509keyfile", keyFile, "--priority", priority});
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

    bool ready() const { return ready_; }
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

    // The server says when it listens, so nobody has to guess how long it takes.
    void Start(std::vector<std::string> arguments) {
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
        while (!ready_ && fgets(line, sizeof line, output_))
            ready_ = std::string_view{line}.find("IPv4") != std::string_view::npos &&
                     std::string_view{line}.find("done") != std::string_view::npos;
    }

    uint16_t port_;
    pid_t pid_ = 0;
    FILE* output_ = nullptr;
    bool ready_ = false;
};
