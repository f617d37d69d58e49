/*
 * Answers the engine's resource loads from a map of responses in memory. The engine reaches the
 * code through a table of three functions: open records the request and picks its response, poll
 * hands over the head and then the body piece by piece, and close frees the load. A load keeps a
 * pointer to the response in the map and not a copy, so a test can raise a stall point while the
 * transfer is under way and the next poll sees it.
 */
#include "tests/support/memory_site.h"

#include <algorithm>

#include "core/host/set_up.h"
#include "net/schemes/scheme_handler.h"

namespace {

constexpr std::string_view kSiteRoot = "http://test/";
constexpr int kNotFound = 404;

}  // namespace

struct MemorySite::Handler : TSchemeHandler {
    struct Load : TSchemeLoad {
        const Response* response = nullptr;
        bool begun = false;
    };

    MemorySite* site = nullptr;

    const Response& Find(const std::string& url) const {
        static const Response missing{.status = kNotFound};
        for (const std::string& key : {url, url.substr(0, url.find('?'))}) {
            if (const auto found = site->responses_.find(key); found != site->responses_.end())
                return found->second;
        }
        return missing;
    }

    static TSchemeLoad* Open(TSchemeHandler& base, TResource& resource) {
        auto& handler = static_cast<Handler&>(base);
        const std::string url{resource.url->text()};
        // Recorded before the lookup, so requests that end in a 404 are listed too.
        handler.site->requests.push_back({url, resource.method == HttpMethod::Post,
                                          std::string{resource.requestBodyText()},
                                          std::string{TAtom_View(resource.referrer)}});
        resource.ownsBody = true;
        resource.usesNetwork = true;
        return new Load{{}, &handler.Find(url)};
    }

    // Fails when the head cannot be stored or no room for the body can be reserved. One byte is
    // asked for even if the body is empty.
    static bool Begin(const Response& response, TResource& resource) {
        resource.httpStatus = static_cast<HttpStatus>(response.status);
        resource.phase = LoadPhase::ReadingBody;
        std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\n";
        if (!response.contentType.empty())
            head += "Content-Type: " + response.contentType + "\r\n";
        resource.body.head = TStrHandle_FromBytes(head + "\r\n");
        TResource_SetExpectedLength(resource.body, static_cast<int32_t>(response.body.size()));
        return resource.body.head && !TResource_ReserveBody(resource.body, 1).empty();
    }

    static PollResult Poll(TSchemeLoad& base, TResource& resource, Millis& wait) {
        auto& load = static_cast<Load&>(base);
        const Response& response = *load.response;
        // A stall at 0 holds back even the head. Any other value lets the head and that many bytes
        // through first.
        if (response.stallAt == 0 ||
            (load.begun && static_cast<size_t>(resource.body.received) >= response.stallAt)) {
            wait = kTickIdle;
            return PollResult::Waiting;
        }
        // The exchange marks the load as begun, so the head is made on one poll only.
        if (!std::exchange(load.begun, true) && !Begin(response, resource))
            return PollResult::Failed;

        const size_t sent = resource.body.received;
        // The check above keeps the subtraction from wrapping. With chunks of 4 and a stall at 10,
        // a body of 20 arrives as 4, 4 and 2 bytes and then waits. A body of 10 or less finishes
        // without stalling.
        const size_t count = std::min(response.chunkSize, response.stallAt - sent);
        if (!TResource_AppendBody(resource.body,
                                  std::string_view{response.body}.substr(sent, count)))
            return PollResult::Failed;
        if (static_cast<size_t>(resource.body.received) < response.body.size())
            return PollResult::Again;
        TResource_EndBody(resource.body);
        resource.phase = LoadPhase::Complete;
        return PollResult::Finished;
    }
};

MemorySite::MemorySite() : handler_(std::make_unique<Handler>()) {
    // Static, because the handler keeps the table's address after the constructor returns. The
    // close entry casts to Load before deleting, the type that Open allocated.
    static constexpr TSchemeHandlerFuncs kFuncs{
        .open = Handler::Open,
        .close = [](TSchemeLoad& load, TResource&) { delete static_cast<Handler::Load*>(&load); },
        .poll = Handler::Poll,
    };
    handler_->funcs = &kFuncs;
    handler_->site = this;
}

// Defined here because unique_ptr needs the complete Handler to delete it.
MemorySite::~MemorySite() = default;

std::string MemorySite::UrlOf(std::string_view name) {
    return std::string{TUrl_Parse(name).scheme.empty() ? kSiteRoot : ""}.append(name);
}

// The engine gets a bare pointer while the site keeps ownership, so the site must outlive the
// engine's use of it.
void MemorySite::Install(TBrowser& engine) {
    TBrowser_SetResourceComponent(engine, UrlScheme::Http, handler_.get());
    TBrowser_SetResourceComponent(engine, UrlScheme::Https, handler_.get());
}

void MemorySite::ServeLocalFiles(TBrowser& engine) {
    TBrowser_SetResourceComponent(engine, UrlScheme::File, handler_.get());
}

MemorySite::Response& MemorySite::Add(std::string_view name, std::string_view body,
                                      std::string_view contentType) {
    // Adding a name again overwrites its entry in place and puts status, chunk size and stall
    // point back to their defaults. The reference stays valid as more names are added, so a test
    // can adjust the response later.
    return responses_[UrlOf(name)] = {std::string{body}, std::string{contentType}};
}

std::vector<std::string> MemorySite::requestedNames() const {
    std::vector<std::string> names;
    for (const Request& request : requests)
        names.push_back(
            request.url.substr(request.url.starts_with(kSiteRoot) ? kSiteRoot.size() : 0));
    return names;
}
