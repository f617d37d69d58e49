/*
 * Serves HTTP on a loopback port with replies that tests register by request target, and records
 * the requests it reads. Step does the work: it accepts waiting clients, then has Advance read,
 * answer and write for each connection. With Pace::OwnThread a thread calls it in a loop;
 * otherwise the caller has to keep calling it. A reply with a tunnel port turns its connection
 * into a relay, whose bytes are no longer read as requests. One mutex guards the handlers, the
 * recorded requests and the connections.
 */
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

constexpr int kBacklog = 64;
constexpr int kStopCheckMs = 20;
constexpr std::string_view kEndOfHead = "\r\n\r\n";

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void Require(bool succeeded, const char* what) {
    if (!succeeded)
        throw std::system_error(errno, std::generic_category(), what);
}

/// A connected socket with the bytes on their way in and out.
struct Endpoint {
    int socket = -1;
    bool peerDone = false;
    std::string input;
    std::string output;
    // Sent bytes stay in the output and this offset moves past them, so a tunnel can append more
    // while earlier bytes still wait.
    size_t sent = 0;

    Endpoint() = default;
    // A copy would close the same descriptor a second time.
    Endpoint(const Endpoint&) = delete;
    ~Endpoint() {
        if (socket >= 0)
            close(socket);
    }

    bool HasOutput() const { return sent < output.size(); }

    void Receive() {
        char buffer[16384];
        while (!peerDone) {
            const ssize_t count = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (count < 0 && errno == EAGAIN)
                return;
            // Zero means that the peer has closed its side. An error other than EAGAIN is treated
            // the same way, so a broken connection ends too.
            if (count <= 0)
                peerDone = true;
            else
                input.append(buffer, static_cast<size_t>(count));
        }
    }

    void Send(size_t limit) {
        if (!HasOutput())
            return;
        // A limit of 0 means no limit. Otherwise one call sends at most one piece, and the rest
        // waits for later steps.
        const size_t size = std::min(output.size() - sent, limit ? limit : output.size());
        const ssize_t count = send(socket, output.data() + sent, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count >= 0)
            sent += static_cast<size_t>(count);
        else if (errno != EAGAIN)
            sent = output.size();
    }

    void Watch(std::vector<pollfd>& watched) const {
        // A closed peer stays readable, so watching for input after that would make poll return at
        // once each time.
        const int events = (peerDone ? 0 : POLLIN) | (HasOutput() ? POLLOUT : 0);
        if (socket >= 0 && events != 0)
            watched.push_back({socket, static_cast<short>(events), 0});
    }
};

}  // namespace

struct HttpTestServer::Connection {
    int number = 0;
    Endpoint client;
    Endpoint tunnel;
    size_t pieceSize = 0;
    bool closeWhenSent = false;
};

std::string HttpRequest::Header(std::string_view name) const {
    // Lines are split at the line feed and keep their carriage return, which the last substr cuts
    // off. For "Content-Length: 5" the colon is at 14 and the value starts at 16, which leaves
    // "5". Names match in either case.
    std::istringstream lines{head};
    for (std::string line; std::getline(lines, line);) {
        if (line.find(':') != name.size() || strncasecmp(line.data(), name.data(), name.size()))
            continue;
        const size_t start = line.find_first_not_of(' ', name.size() + 1);
        return line.substr(start, line.size() - start - 1);
    }
    return "";
}

HttpReply HttpReply::Ok(std::string_view body, std::string_view contentType,
                        std::string_view headerLines) {
    return WithStatus(
        200, "Content-Type: " + std::string{contentType} + "\r\n" + std::string{headerLines}, body);
}

// The header lines must each end with a line break, because Content-Length is appended straight
// after them.
HttpReply HttpReply::WithStatus(int status, std::string_view headerLines, std::string_view body) {
    std::string bytes = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Other");
    bytes.append("\r\n").append(headerLines);
    bytes.append("Content-Length: ").append(std::to_string(body.size())).append(kEndOfHead);
    bytes.append(body);
    return Raw(std::move(bytes));
}

HttpReply HttpReply::Redirect(std::string_view location, int status) {
    return WithStatus(status, "Location: " + std::string{location} + "\r\n", "Moved");
}

HttpReply HttpReply::Raw(std::string bytes) {
    return {.bytes = std::move(bytes)};
}

HttpReply HttpReply::Tunnel(int port) {
    return {.bytes = "HTTP/1.0 200 Connection established\r\n\r\n", .tunnelPort = port};
}

HttpReply HttpReply::ThenClose() && {
    close = true;
    return std::move(*this);
}

HttpReply HttpReply::InPiecesOf(size_t size) && {
    pieceSize = size;
    return std::move(*this);
}

HttpTestServer::HttpTestServer(Pace pace) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    Require(listener_ >= 0, "socket");
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    Require(bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0, "bind");
    Require(listen(listener_, kBacklog) == 0, "listen");
    Require(getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0, "name");
    port_ = ntohs(address.sin_port);
    if (pace == Pace::OwnThread)
        thread_ = std::thread{&HttpTestServer::Run, this};
}

HttpTestServer::~HttpTestServer() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);  // Wakes the thread.
    if (thread_.joinable())
        thread_.join();
    // Closed after the join, so the thread cannot poll a descriptor that is gone.
    close(listener_);
}

void HttpTestServer::Serve(const std::string& target, HttpReply reply) {
    Serve(target, [reply = std::move(reply)](const HttpRequest&) { return reply; });
}

void HttpTestServer::Serve(const std::string& target, Handler handler) {
    const std::lock_guard lock{mutex_};
    handlers_[target] = std::move(handler);
}

std::string HttpTestServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string{path};
}

std::vector<HttpRequest> HttpTestServer::Requests() const {
    const std::lock_guard lock{mutex_};
    return requests_;
}

int HttpTestServer::ConnectionCount() const {
    const std::lock_guard lock{mutex_};
    return accepted_;
}

void HttpTestServer::Step() {
    const std::lock_guard lock{mutex_};
    AcceptClients();
    connections_.remove_if([this](Connection& connection) { return !Advance(connection); });
}

void HttpTestServer::Run() {
    while (!stopping_) {
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        {
            // Step locks the same mutex again, so it has to be a recursive one. The lock is
            // released before poll, which lets tests register replies and read requests while the
            // thread waits.
            const std::lock_guard lock{mutex_};
            Step();
            for (const Connection& connection : connections_) {
                connection.client.Watch(watched);
                connection.tunnel.Watch(watched);
            }
        }
        // The timeout also moves on a connection whose next request is already in its input, since
        // poll reports nothing for bytes that have been read.
        poll(watched.data(), watched.size(), kStopCheckMs);
    }
}

void HttpTestServer::AcceptClients() {
    // The listener does not block, so accept4 fails once no client is waiting, and the loop ends.
    for (int client; (client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const int on = 1;
        // Lets small pieces leave at once instead of being held back to be joined with later ones.
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Connection& connection = connections_.emplace_back();
        // Connections are numbered from 0 in the order they are accepted, and the counter is also
        // the total.
        connection.number = accepted_++;
        connection.client.socket = client;
    }
}

/// Moves one connection on; false once it is over.
bool HttpTestServer::Advance(Connection& connection) {
    Endpoint& client = connection.client;
    Endpoint& tunnel = connection.tunnel;
    client.Receive();
    if (tunnel.socket >= 0) {
        tunnel.Receive();
        tunnel.output += std::exchange(client.input, {});
        client.output += std::exchange(tunnel.input, {});
        tunnel.Send(0);
        // In a tunnel the far end decides when to close. Its last bytes are already in the
        // client's output, and the return below waits until they are sent.
        connection.closeWhenSent = tunnel.peerDone;
    } else if (!client.HasOutput() && !connection.closeWhenSent) {
        // The next request is looked at once the previous reply is out, so replies to several
        // requests sent together keep their order.
        AnswerNextRequest(connection);
    }
    client.Send(connection.pieceSize);
    return client.HasOutput() || !(connection.closeWhenSent || client.peerDone);
}

void HttpTestServer::AnswerNextRequest(Connection& connection) {
    std::string& input = connection.client.input;
    const size_t headEnd = input.find(kEndOfHead);
    // Nothing is taken from the input until head and body are complete, so a later step can start
    // over with more bytes.
    if (headEnd == std::string::npos)
        return;
    HttpRequest request;
    request.connection = connection.number;
    request.head = input.substr(0, headEnd + kEndOfHead.size());
    // The leading zero turns a missing header into 0 and leaves a number as it is: "012" is read
    // as 12.
    const size_t bodySize = std::stoul("0" + request.Header("Content-Length"));
    if (input.size() < request.head.size() + bodySize)
        return;
    request.body = input.substr(request.head.size(), bodySize);
    input.erase(0, request.head.size() + bodySize);
    std::istringstream{request.head} >> request.method >> request.target;
    // Recorded before the reply is chosen, so requests that end in a 404 are listed too.
    requests_.push_back(request);

    HttpReply reply = ReplyTo(request);
    connection.client.output = std::move(reply.bytes);
    connection.client.sent = 0;
    connection.pieceSize = reply.pieceSize;
    connection.closeWhenSent = reply.close;
    if (reply.tunnelPort != 0) {
        const sockaddr_in address = Loopback(reply.tunnelPort);
        int& far = connection.tunnel.socket;
        far = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        Require(connect(far, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0,
                "connect");
    }
}

HttpReply HttpTestServer::ReplyTo(const HttpRequest& request) const {
    const std::string& target = request.target;
    // The most exact key wins: "/a?b=1" is looked up as written, then as "/a", then as "*".
    for (const std::string& key : {target, target.substr(0, target.find('?')), std::string{"*"}}) {
        if (const auto handler = handlers_.find(key); handler != handlers_.end())
            return handler->second(request);
    }
    return HttpReply::WithStatus(404, "Content-Type: text/plain\r\n", "Not found");
}
