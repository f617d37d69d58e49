/*
 * Answers a load from a table of documents built into the program, so its first poll already
 * finishes or fails. Poll goes through the lookup pointer of the handler and passes the entry's
 * bytes to the resource's body in one piece.
 */
#include "net/schemes/builtin_handler.h"

#include "base/strings/keyword_table.h"

namespace {

/// The host that WAP pictogram URLs may name. It is only a name: nothing is fetched from it.
constexpr std::string_view kPictogramHost = "www.wapforum.org";

constexpr TBuiltinDoc TBuiltinDocs[] = {
#include "generated/pictograms.inc"
};
constexpr TStrHash kDocsByName{TBuiltinDocs};

PollResult Poll(TSchemeLoad&, TResource& resource, Millis&) {
    const TBuiltinDoc* doc = static_cast<TBuiltinHandler*>(resource.handler)->lookup(resource.url);
    if (!doc) {
        resource.error = NetStatus::FileNotFound;
        return PollResult::Failed;
    }
    TResourceBody& body = resource.body;
    TResource_SetExpectedLength(body, static_cast<int32_t>(doc->bytes.size()));
    if (!TResource_AppendBody(body, doc->bytes)) {
        resource.error = NetStatus::OutOfMemory;
        return PollResult::Failed;
    }
    TResource_EndBody(body);
    // A type that the resource already knows wins over the table's.
    if (!resource.has(ResourceFlag::TypeKnown))
        TResource_SetContentType(body, doc->type);
    return PollResult::Finished;
}

constexpr TSchemeHandlerFuncs kBuiltinFuncs{TSchemeLoad_OpenStateless, TSchemeLoad_CloseStateless,
                                            Poll};

}  // namespace

const TBuiltinDoc* TBuiltinDocs_Find(std::string_view name) {
    return TStrHash_FindExact(kDocsByName, name);
}

const TBuiltinDoc* TBuiltinHandler_LookupUrl(TUrl url) {
    const TUrlParts parts = TUrl_Parse(url->text());
    // The empty path must be turned away first, since substr(1) would throw on it.
    if (parts.path.empty() || (!parts.host.empty() && parts.host != kPictogramHost))
        return nullptr;
    // Drops the first character: "/core/arrow/up" is looked up as "core/arrow/up".
    return TBuiltinDocs_Find(parts.path.substr(1));
}

void TBuiltinHandler_Init(TBuiltinHandler& handler) {
    handler.funcs = &kBuiltinFuncs;
}
