/*
 * Ties a document builder to a parse job and a frame through a table of functions, and passes
 * steps, notices and resource requests on to it. Attach must succeed before the other calls have
 * an effect on a builder; with an empty binding they fall back to harmless answers. Detach ends
 * the connection, and Restart reopens the document and attaches the same builder to the same job
 * again.
 */
#include "base/strings/str_writer.h"
#include "dom/events/doc_script.h"
#include "layout/viewport.h"
#include "net/resource/resource_request.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/reading/readers.h"
#include "page/tree_building/doc_builder.h"
#include "page/wml/wml_document.h"

// The first three kinds differ only in their reader and share the HTML builder; WML has a builder
// of its own.
const TDocKind kHtmlDocKind{&kMarkupDocReader, &kHtmlBuilderFuncs};
const TDocKind kPlainTextDocKind{&kAutoLinkDocReader, &kHtmlBuilderFuncs};
const TDocKind kWrapperDocKind{&kWrapperDocReader, &kHtmlBuilderFuncs};
const TDocKind kWmlDocKind{&kWmlDocReader, &kWmlBuilderFuncs};

namespace {

// The script is the text after the first colon with percent escapes decoded, so "javascript:a%20b"
// queues "a b". Nothing is queued when the job does not run scripts or the decoded text cannot be
// written.
void RunScriptUrl(TParseJob& job, std::string_view url) {
    TStrBuilder script;
    if (TParseJob_RunsScripts(job) &&
        TStrWriter_WritePercentDecoded(script, url.substr(url.find(':') + 1)))
        TDocScript_Queue(*job.page->domDocument, script.text(), 1);
}

}  // namespace

// The binding is filled before init, which receives it, and emptied again if init fails; the view
// is changed only after success. The view keeps the binding's address, so the binding must stay
// where it is until it is detached.
bool TDocTypeHandler_Attach(TDocTypeHandler& binding, const TDocBuilderFuncs& handler,
                            TParseJob& job, TFrame& frame) {
    binding = {&handler, &job, &frame, nullptr};
    if (!handler.init(binding)) {
        binding = {};
        return false;
    }
    TView& view = *job.page->view;
    view.docHandler = &binding;
    view.layout.text = &job.tree.text;
    return true;
}

void TDocTypeHandler_Detach(TDocTypeHandler& binding) {
    if (!binding.handler)
        return;
    // The builder is destroyed while the binding still holds its job and frame; clearing comes
    // last.
    binding.handler->destroy(binding);
    TPage_FrameCalls().page(*binding.frame).view->docHandler = nullptr;
    binding = {};
}

bool TDocTypeHandler_Step(TDocTypeHandler& binding) {
    // Without a handler there is nothing to do, which counts as success.
    return !binding.handler || binding.handler->step(binding);
}

void TDocTypeHandler_Notify(TDocTypeHandler& binding) {
    // The notify and admit entries may be null and are tested; init, step and destroy must be
    // present.
    if (binding.handler && binding.handler->notify)
        binding.handler->notify(binding);
}

bool TDocTypeHandler_Admit(TDocTypeHandler& binding, const TResourceRequest& request) {
    // A script URL is run rather than fetched, so the answer is false whether or not the script
    // was queued.
    if (request.scheme == UrlScheme::JavaScript) {
        if (binding.job)
            RunScriptUrl(*binding.job, TAtom_View(request.url));
        return false;
    }
    return !binding.handler || !binding.handler->admit || binding.handler->admit(binding, request);
}

bool TDocTypeHandler_ReopenDocument(TFrame& frame) {
    return TPage_FrameCalls().reopenDocument(frame);
}

void TDocTypeHandler_Restart(TDocTypeHandler& binding) {
    // A copy is needed because Attach overwrites the binding and empties it on failure, while the
    // handler, job and frame are still used after that.
    const TDocTypeHandler before = binding;
    if (!before.handler)
        return;
    TFrame& frame = *before.frame;
    if (!TDocTypeHandler_ReopenDocument(frame) ||
        !TDocTypeHandler_Attach(binding, *before.handler, *before.job, frame)) {
        before.job->flags.set(ParseJobFlag::Failed);
        return;
    }
    // The window is loading until the new card is built, as after any other document opens:
    // the visit that the build records ends it.
    TPage_FrameCalls().restartVisit(frame);
}
