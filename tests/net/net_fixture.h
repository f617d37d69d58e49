// The network layer wired as the engine wires it, with a loopback server that it steps in turn.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "net/resource/content_sniffer.h"
#include "net/resource/resource_manager.h"
#include "net/schemes/builtin_handler.h"
#include "net/schemes/content_handler.h"
#include "net/schemes/file_handler.h"
#include "net/schemes/http_handler.h"
#include "tests/support/fake_clock.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_device.h"

inline ScopedAtom Atom(std::string_view text) {
    return ScopedAtom{TAtom_Intern(text)};
}

inline std::string Take(TStrHandle string) {
    return std::string{TStrHandle_View(ScopedStr{string})};
}

struct NetStack {
    NetStack() {
        constexpr TCacheLimits kAmple{100, 1 << 20, 1 << 20};
        TMimeCodec_Init(codec, charsets, types);
        TResourceManager_Init(manager, types, schemes);
        manager.codec = &codec;
        EXPECT_TRUE(THttpHandler_Init(http));
        http.pipelining = false;
        TDocCache_SetLimits(http.cache, kAmple, kAmple);
        TFileHandler_Init(files);
        TBuiltinHandler_Init(pictograms);
        TContentHandler_Init(content);
        TResourceManager_RegisterHandler(manager, UrlScheme::Http, http);
        TResourceManager_RegisterHandler(manager, UrlScheme::Https, http);
        TResourceManager_RegisterHandler(manager, UrlScheme::File, files);
        TResourceManager_RegisterHandler(manager, UrlScheme::Pictogram, pictograms);
        TResourceManager_RegisterHandler(manager, UrlScheme::Content, content);
    }
    TMimeTypes types;
    TUrlSchemeTable schemes;
    TCharsetDefaults charsets;
    TMimeCodec codec;
    TResourceManager manager;
    THttpHandler http;
    TFileHandler files;
    TBuiltinHandler pictograms;
    TContentHandler content;
};

struct Ask {
    CacheMode mode = CacheMode::Default;
    ResourceFlags flags;
    std::optional<std::string> post;
    BodyKind bodyKind = BodyKind::UrlEncoded;
    std::string referrer;
};

/// What a finished resource held.
struct Fetched {
    std::string body;
    NetStatus error;
    HttpStatus status;
    MimeType type;
    bool failed;
    bool fromCache;
};

class NetTest : public testing::Test {
protected:
    THttpContext& context() { return net->http.context; }

    void Restart() {
        net.reset();
        net = std::make_unique<NetStack>();
    }

    ScopedResourceHandle Open(const std::string& url, const Ask& ask = {}) {
        ScopedRequest request;
        TResourceHandle* handle = nullptr;
        const std::string full = url.starts_with('/') ? server.Url(url) : url;
        const ScopedAtom target = Atom(full);
        if (target &&
            TResourceRequest_Init(request, WithCacheMode(ask.flags, ask.mode),
                                  ask.post ? HttpMethod::Post : HttpMethod::Get, target.get(),
                                  Atom(ask.referrer).get(), net->manager) == Status::Ok &&
            (!ask.post || TResourceRequest_SetBody(request, ask.bodyKind, *ask.post)))
            (void)TResourceManager_Open(net->manager, request, handle);
        return ScopedResourceHandle{handle};
    }

    void Step() {
        server.Step();
        onStep();
        TResourceManager_Poll(net->manager);
    }

    void RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{30};
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            Step();
        }
    }

    /// Runs until the network is idle, and once more so that the response is kept.
    Fetched Finish(const ScopedResourceHandle& handle) {
        RunUntil([&] { return net->manager.active.empty(); });
        Step();
        const TResource& resource = *handle->resource;
        return {std::string{resource.body.text()},
                resource.error,
                resource.httpStatus,
                TResourceHandle_GetContentType(*handle),
                resource.has(ResourceFlag::Failed),
                resource.fromCache};
    }

    /// A URL that begins with '/' is the test server's.
    Fetched Fetch(const std::string& url, const Ask& ask = {}) { return Finish(Open(url, ask)); }

    HttpRequest LastRequest() { return server.Requests().back(); }
    size_t RequestCount() { return server.Requests().size(); }

    void UseServerAsProxy(std::string_view exceptions = "") {
        const ScopedStr list{TStrHandle_FromBytes(exceptions)};
        THttpContext_SetProxy(context(), Atom("127.0.0.1").get(), server.Port(), server.Port(),
                              list.get());
        context().options.set(HttpOption::UseProxy);
    }

    /// Makes a name stand for the loopback address.
    void Alias(std::string_view host) {
        ASSERT_TRUE(THttpContext_RememberHostAddress(context(), Atom(host).get(),
                                                     {AddrKind::IPv4, {127, 0, 0, 1}}));
    }

    TempDevice device;
    FakeClock clock;
    HttpTestServer server{HttpTestServer::Pace::Stepped};
    std::function<void()> onStep = [] {};
    std::unique_ptr<NetStack> net = std::make_unique<NetStack>();
};
