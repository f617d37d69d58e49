/*
 * Turns the answer of one callback into the outcome of a poll: a redirect, a finished document or
 * a bare result. The provider is read at each poll, so a new one also serves loads already open.
 */
#include "net/schemes/content_handler.h"

namespace {

PollResult Poll(TSchemeLoad&, TResource& resource, Millis&) {
    using Kind = TProvidedContent::Kind;
    const TContentProvider provider = static_cast<TContentHandler*>(resource.handler)->provider;
    // The default answer has kind None and result Failed, which is how a missing provider fails
    // the load.
    const TProvidedContent content = provider ? provider(resource) : TProvidedContent{};
    TResourceBody& body = resource.body;
    switch (content.kind) {
    case Kind::None: return content.result;
    case Kind::Redirect:
        // Interning comes before the release, so a repeated target keeps a reference throughout.
        TAtom_Release(std::exchange(body.redirectTarget, TAtom_Intern(content.text)));
        return body.redirectTarget ? PollResult::Redirect : PollResult::Failed;
    case Kind::Copy:
        if (!TResource_AppendBody(body, content.text))
            return PollResult::Failed;
        break;
    case Kind::Adopt:
        body.buffer = content.buffer;
        body.received = content.length;
        body.flags.set(ResourceFlag::HasBuffer);
        break;
    }
    TResource_EndBody(body);
    TResource_SetContentType(body, content.type);
    return PollResult::Finished;
}

constexpr TSchemeHandlerFuncs kContentFuncs{TSchemeLoad_OpenStateless, TSchemeLoad_CloseStateless,
                                            Poll};

}  // namespace

void TContentHandler_Init(TContentHandler& handler) {
    handler.funcs = &kContentFuncs;
}

TContentProvider TContentHandler_SetCallback(TContentHandler& handler, TContentProvider provider) {
    return std::exchange(handler.provider, provider);
}
