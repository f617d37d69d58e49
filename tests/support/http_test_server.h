// A small HTTP server on the loopback interface, for tests that load pages over real sockets.
//
//     HttpTestServer server;
//     server.Serve("/a.html", HttpReply::Ok("<p>Hello"));
//     Open(server.Url("/a.html"));
//     EXPECT_EQ(server.Requests()[0].Header("Referer"), "");
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

/// One request as the server received it.
struct HttpRequest {
    std::string method;
    std::string target;
    std::string head;  ///< From the request line through the empty line.
    std::string body;
    int connection = 0;  ///< Connections are numbered from 0 in the order they were accepted.

    /// The value of the first header of that name (without colon, case ignored), else "".
    std::string Header(std::string_view name) const;
};

/// What the server sends in answer to one request. Header lines each end in CR LF.
struct HttpReply {
    std::string bytes;
    bool close = false;
    size_t pieceSize = 0;  ///< The most bytes sent in one step; 0 for no limit.
    int tunnelPort = 0;    ///< When set, the connection is then relayed to this loopback port.

    static HttpReply Ok(std::string_view body, std::string_view contentType = "text/html",
                        std::string_view headerLines = "");
    static HttpReply WithStatus(int status, std::string_view headerLines = "",
                                std::string_view body = "");
    static HttpReply Redirect(std::string_view location, int status = 302);
    /// Exactly these bytes. With none, the client is left waiting.
    static HttpReply Raw(std::string bytes);
    /// Grants a CONNECT request, as a proxy would.
    static HttpReply Tunnel(int port);

    HttpReply ThenClose() &&;
    HttpReply InPiecesOf(size_t size) &&;
};

class HttpTestServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    enum class Pace {
        OwnThread,  ///< Serves by itself; handlers run on the server's thread.
        Stepped,    ///< Moves only in Step(), so a test decides what each read can see.
    };

    explicit HttpTestServer(Pace pace = Pace::OwnThread);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    /// Answers requests for `target`. A request is matched by its whole target, then by the target
    /// without its query, then by "*"; what is left gets a 404.
    void Serve(const std::string& target, HttpReply reply);
    void Serve(const std::string& target, Handler handler);

    int Port() const { return port_; }
    /// "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(std::string_view path) const;

    std::vector<HttpRequest> Requests() const;
    int ConnectionCount() const;

    /// Accepts, reads and writes whatever can be without waiting.
    void Step();

private:
    struct Connection;

    void Run();
    void AcceptClients();
    bool Advance(Connection& connection);
    void AnswerNextRequest(Connection& connection);
    HttpReply ReplyTo(const HttpRequest& request) const;

    int listener_ = -1;
    int port_ = 0;
    int accepted_ = 0;
    std::map<std::string, Handler> handlers_;
    std::vector<HttpRequest> requests_;
    std::list<Connection> connections_;
    mutable std::recursive_mutex mutex_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};
