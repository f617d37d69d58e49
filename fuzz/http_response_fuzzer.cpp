// The input is all that a server says, over however many connections the client opens. It reaches
// the stream, the cookie jar, the log-in and redirect paths, the sniffer and the memory cache.
#include <algorithm>

#include "net/resource/content_sniffer.h"
#include "net/resource/resource_manager.h"
#include "net/schemes/http_handler.h"

namespace {

Bytes unsent;
size_t pieceSize;
THttpLoad* asking;

/// A 0xFF byte closes the connection.
int32_t Receive(TSocket, MutableBytes buffer) {
    constexpr uint8_t kClose = 0xFF;
    const Bytes piece = unsent.first(std::min({unsent.size(), buffer.size(), pieceSize}));
    const size_t count = std::find(piece.begin(), piece.end(), kClose) - piece.begin();
    std::copy_n(piece.begin(), count, buffer.begin());
    unsent = unsent.subspan(std::min(std::max<size_t>(count, 1), unsent.size()));
    return static_cast<int32_t>(count);
}

constexpr TSockFuncs kScriptedServer{
    .open = [] { return TSocket{}; },
    .close = [](TSocket) {},
    .waitWritable = [](TSocket) { return Status::Ok; },
    .connect = [](TSocket, const THostAddr&, uint16_t) { return Status::Ok; },
    .recv = Receive,
    .send = [](TSocket, Bytes bytes) { return static_cast<int32_t>(bytes.size()); },
};

void Load(TResourceManager& manager) {
    ScopedRequest request;
    TResourceHandle* handle = nullptr;
    if (TResourceRequest_InitRelative(request, {}, HttpMethod::Get, nullptr, "http://a.b.test/c/d",
                                      nullptr, manager) != Status::Ok ||
        TResourceManager_Open(manager, request, handle) != Status::Ok)
        return;
    while (!manager.active.empty()) {
        TResourceManager_Poll(manager);
        if (THttpLoad* load = std::exchange(asking, nullptr))
            THttpLoad_AnswerCredentials(*load, "user", "password");
    }
    TResourceHandle_Release(handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    pieceSize = data[0] + 1;
    unsent = {data + 1, size - 1};

    const TMimeTypes types;
    const TUrlSchemeTable schemes;
    const TCharsetDefaults charsets;
    const TMimeCodec codec{&types, &charsets};
    TResourceManager manager;
    THttpHandler http;
    if (!THttpHandler_Init(http, "/no cache"))
        return 0;
    TResourceManager_Init(manager, types, schemes);
    manager.codec = &codec;
    TResourceManager_RegisterHandler(manager, UrlScheme::Http, http);
    TDocCache_SetLimits(http.cache, {1, INT32_MAX, INT32_MAX}, {});
    http.askForCredentials = true;
    http.onAuthenticate = {[](THttpLoad& load, const THttpAuthQuestion&, void*) {
        asking = &load;
        return Status::Ok;
    }};
    // Through a proxy, no redirect can cause a name to be looked up.
    THttpContext_SetProxy(http.context, ScopedAtom{TAtom_Intern("127.0.0.1")}.get(), 1, 1, nullptr);
    http.context.options.set(HttpOption::UseProxy);
    http.context.connections.transport = kScriptedServer;

    Load(manager);
    Load(manager);  // Revalidates or resumes the first.
    return 0;
}
