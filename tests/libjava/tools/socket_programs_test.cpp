// Java programs that talk over sockets on the loopback: with each other inside one virtual
// machine, as OpenJDK does, and with a peer written here in C++, either way round.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/support/program_run.h"

namespace {

constexpr int kGiveUpSeconds = 30;
const std::string kJavarun = PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " ";

// A program's output without the virtual machine's start line, its "\r\n" line ends made "\n".
std::string JavaOutput(const std::string& text) {
    const std::string start = "cvlib_init\n";
    std::string output;
    for (char c : text.substr(text.rfind(start, 0) == 0 ? start.size() : 0)) {
        if (c != '\r')
            output += c;
    }
    return output;
}

std::string Expected(const char* program) {
    std::ifstream file(std::string(PROGRAM_SOURCE_DIR "/") + program + ".expected",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// A socket of this process on the loopback, closed with the object.
class LoopbackSocket {
public:
    /// A new socket of `type`, whose waits end after kGiveUpSeconds, so that a test whose Java
    /// side failed ends too.
    static LoopbackSocket Open(int type) {
        LoopbackSocket opened(socket(AF_INET, type, 0));
        const timeval giveUp{kGiveUpSeconds, 0};
        (void)setsockopt(opened.fd_, SOL_SOCKET, SO_RCVTIMEO, &giveUp, sizeof giveUp);
        return opened;
    }
    /// The connection that a listening socket accepts next.
    LoopbackSocket Accept() { return LoopbackSocket(accept(fd_, nullptr, nullptr)); }

    LoopbackSocket(LoopbackSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ~LoopbackSocket() {
        if (fd_ >= 0)
            close(fd_);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int fd() const { return fd_; }

    /// Binds to a port that the system chooses and answers it.
    int Bind() {
        sockaddr_in address = Address(0);
        socklen_t length = sizeof address;
        if (bind(fd_, Raw(address), sizeof address) != 0 ||
            getsockname(fd_, Raw(address), &length) != 0)
            return -1;
        return ntohs(address.sin_port);
    }

    bool Connect(int port) {
        const sockaddr_in address = Address(port);
        return connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

    /// The next line, without its "\n" or "\r\n"; false at the end of the stream.
    bool ReadLine(std::string& line) {
        line.clear();
        for (char c; recv(fd_, &c, 1, 0) == 1;) {
            if (c == '\n')
                return true;
            if (c != '\r')
                line += c;
        }
        return false;
    }

    bool Send(const std::string& text) {
        return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(text.size());
    }

    static sockaddr_in Address(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static sockaddr* Raw(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

private:
    explicit LoopbackSocket(int fd) : fd_(fd) {}

    int fd_;
};

std::string Capitals(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(SocketPrograms, ThreadsOfOneProgramTalkOverTheLoopbackAsInOpenJdk) {
    const ProgramRun run = RunProgram(kJavarun + "Sockets", Stream::Output);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(JavaOutput(run.text), Expected("Sockets"));
}

// The checks of an installed security manager, as the 1.1 API places them. OpenJDK 17 printed
// this but for two lines: it checks a new Socket's connection twice, in the constructor and again
// in connect, where the 1.1 API checks it once; and the datagram that follows one from a refused
// sender comes with that sender's bytes ("unheardh"), where the 1.1 API drops the refused one.
TEST(SocketPrograms, SocketsAskTheSecurityManagerBeforeTheyConnectListenOrAccept) {
    const ProgramRun run = RunProgram(kJavarun + "SocketChecks", Stream::Output);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(JavaOutput(run.text), Expected("SocketChecks"));
}

// The C++ side answers each line with its length and its capitals, and each datagram with its
// capitals, to the sender.
TEST(SocketPrograms, AJavaClientTalksToAServerOfAnotherProgram) {
    LoopbackSocket listener = LoopbackSocket::Open(SOCK_STREAM);
    LoopbackSocket datagrams = LoopbackSocket::Open(SOCK_DGRAM);
    const int tcpPort = listener.Bind();
    const int udpPort = datagrams.Bind();
    ASSERT_GT(tcpPort, 0);
    ASSERT_GT(udpPort, 0);
    ASSERT_EQ(listen(listener.fd(), 1), 0);
    std::thread server([&] {
        LoopbackSocket connection = listener.Accept();
        for (std::string line; connection.ReadLine(line);)
            (void)connection.Send(std::to_string(line.size()) + " " + Capitals(line) + "\n");
        char bytes[64];
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        const ssize_t count =
            recvfrom(datagrams.fd(), bytes, sizeof bytes, 0, LoopbackSocket::Raw(sender), &length);
        if (count <= 0)
            return;
        const std::string reply = Capitals(std::string(bytes, static_cast<size_t>(count)));
        (void)sendto(datagrams.fd(), reply.data(), reply.size(), 0, LoopbackSocket::Raw(sender),
                     length);
    });
    const ProgramRun run = RunProgram(
        kJavarun + "SocketPeer client " + std::to_string(tcpPort) + " " + std::to_string(udpPort),
        Stream::Output);
    server.join();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(JavaOutput(run.text),
              "answer: 5 HELLO\n"
              "answer: 23 SOCKETS ON THE LOOPBACK\n"
              "answer: 0 \n"
              "datagram: A DATAGRAM from /127.0.0.1 true\n");
}

TEST(SocketPrograms, AJavaServerAnswersAClientOfAnotherProgram) {
    std::FILE* java = popen((kJavarun + "SocketPeer server 2>/dev/null").c_str(), "r");
    ASSERT_NE(java, nullptr);
    // The server gives up its accept by itself, so that the pipe's end always comes.
    struct PipeEnd {
        std::FILE* pipe;
        ~PipeEnd() {
            if (pipe)
                pclose(pipe);
        }
    } end{java};
    std::string output;
    char line[256];
    int port = 0;
    while (port == 0 && std::fgets(line, sizeof line, java)) {
        output += line;
        std::sscanf(line, "port %d", &port);
    }
    ASSERT_GT(port, 0) << output;
    {
        LoopbackSocket client = LoopbackSocket::Open(SOCK_STREAM);
        ASSERT_TRUE(client.Connect(port));
        std::string answer;
        for (const char* text : {"hello from C++", "and goodbye"}) {
            ASSERT_TRUE(client.Send(std::string(text) + "\n"));
            ASSERT_TRUE(client.ReadLine(answer));
            output += "answer: " + answer + "\n";
        }
    }
    for (size_t count; (count = std::fread(line, 1, sizeof line, java)) > 0;)
        output.append(line, count);
    end.pipe = nullptr;
    EXPECT_EQ(pclose(java), 0);
    EXPECT_EQ(JavaOutput(output).substr(JavaOutput(output).find('\n') + 1),
              "answer: 14 HELLO FROM C++\n"
              "answer: 11 AND GOODBYE\n"
              "served 2 lines from /127.0.0.1\n");
}

}  // namespace
