// Serves "http:" and "https:" URLs from memory, in place of the engine's HTTP client.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TBrowser;

class MemorySite {
public:
    struct Response {
        std::string body = {};
        std::string contentType = {};  ///< empty: by the name's extension and the content
        int status = 200;
        size_t chunkSize = SIZE_MAX;  ///< bytes that arrive in one tick
        size_t stallAt = SIZE_MAX;    ///< the transfer waits here until this is raised
    };

    struct Request {
        std::string url;
        bool isPost = false;
        std::string body;
        std::string referrer;
    };

    MemorySite();
    ~MemorySite();

    /// A name that is not a URL lies under http://test/.
    static std::string UrlOf(std::string_view name);

    void Install(TBrowser& engine);
    /// Serves "file:" URLs too, from what was added under them, in place of the device's files.
    void ServeLocalFiles(TBrowser& engine);

    /// The query of a request is ignored unless it was added with one. Other URLs get an empty 404.
    Response& Add(std::string_view name, std::string_view body, std::string_view contentType = {});

    std::vector<Request> requests;
    /// Their URLs, as names where they lie under http://test/.
    std::vector<std::string> requestedNames() const;

private:
    struct Handler;

    std::map<std::string, Response> responses_;
    std::unique_ptr<Handler> handler_;
};
