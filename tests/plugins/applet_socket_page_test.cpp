// Applets on a loopback page that open sockets through the plug-in: one reaches an echo server on
// its own host, the other is refused another host by the sandbox before any connection is tried.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/testing.h"
#include "tests/plugins/applet_page_fixture.h"

namespace {

/// A TCP echo server on a loopback address, on a thread of its own: each connection gets back
/// what it sends, until it closes.
class EchoServer {
public:
    explicit EchoServer(const char* address) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &where.sin_addr);
        socklen_t size = sizeof where;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&where), size) != 0 ||
            ::listen(listener_, kBacklog) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &size) != 0)
            return;
        port_ = ntohs(where.sin_port);
        thread_ = std::thread{[this] { Serve(); }};
    }
    EchoServer(const EchoServer&) = delete;
    ~EchoServer() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }

    /// 0 when the address could not be listened on.
    int port() const { return port_; }
    int connections() const { return connections_; }
    std::string received() {
        std::lock_guard hold{lock_};
        return received_;
    }

private:
    static constexpr int kBacklog = 4;
    static constexpr int kPollMs = 20;

    /// Polls so that the destructor's stop is seen.
    bool Readable(int fd) {
        pollfd wanted{fd, POLLIN, 0};
        while (!stop_) {
            if (::poll(&wanted, 1, kPollMs) > 0)
                return true;
        }
        return false;
    }

    void Serve() {
        while (Readable(listener_)) {
            const int peer = ::accept(listener_, nullptr, nullptr);
            if (peer < 0)
                continue;
            ++connections_;
            char chunk[256];
            ssize_t count;
            while (Readable(peer) && (count = ::recv(peer, chunk, sizeof chunk, 0)) > 0) {
                {
                    std::lock_guard hold{lock_};
                    received_.append(chunk, static_cast<size_t>(count));
                }
                (void)::send(peer, chunk, static_cast<size_t>(count), MSG_NOSIGNAL);
            }
            ::close(peer);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex lock_;
    std::string received_;
    std::thread thread_;
};

// SocketApplet's bands: the line came back, or the sandbox refused the host.
constexpr platform::Color kEchoed = 0x00ff00;
constexpr platform::Color kRefused = 0xff0000;
constexpr platform::Size kBandSize{40, 10};

using AppletSockets = AppletPageTest;

TEST_F(AppletSockets, AnAppletEchoesALineWithItsOwnHostAndIsRefusedAnother) {
    EchoServer own{"127.0.0.1"};
    // Loopback too, but another host than the page's: the sandbox must not let the applet reach it.
    EchoServer other{"127.0.0.2"};
    ASSERT_NE(own.port(), 0);
    ASSERT_NE(other.port(), 0);
    InstallPlugin();
    ServeAppletClass("/SocketApplet.class", "SocketApplet");
    server.Serve("/sockets.html",
                 HttpReply::Ok("<applet code=SocketApplet width=60 height=20><param name=port "
                               "value=" +
                               std::to_string(own.port()) +
                               "></applet><br><applet code=SocketApplet width=60 height=20>"
                               "<param name=host value=127.0.0.2><param name=port value=" +
                               std::to_string(other.port()) + "></applet>"));
    Start();
    Open(server.Url("/sockets.html"));
    platform::Rect echoed, refused;
    EXPECT_TRUE(platform::testing::RunUntil([&] {
        const platform::Picture shot = Shot();
        echoed = BoundsOf(shot, kEchoed);
        refused = BoundsOf(shot, kRefused);
        return !echoed.empty() && !refused.empty();
    })) << "both applets ended their attempt";
    EXPECT_EQ(echoed.size(), kBandSize);
    EXPECT_EQ(refused.size(), kBandSize);
    EXPECT_EQ(own.received(), "ping from an applet\n");
    EXPECT_EQ(own.connections(), 1);
    EXPECT_EQ(other.connections(), 0);
    EXPECT_EQ(other.received(), "");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
