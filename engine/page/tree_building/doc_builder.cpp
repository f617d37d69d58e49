/*
 * Builds a page's boxes by walking the document tree while the parser may still be adding to it.
 * The walk's place is the pair `parent` and `lastBuilt`: Advance enters the next node there, or
 * leaves the parent when there is none. TDocBuilder_Step makes such moves for one time slice, then
 * waits, prefetches, shows an open script stream or finishes, depending on why the slice stopped.
 * Finish runs once; later steps only watch for the moment to raise the page's load event.
 */
#include "page/tree_building/doc_builder.h"

#include "dom/doc_state.h"
#include "dom/events/doc_script.h"
#include "dom/focus/focus_item.h"
#include "layout/boxes/element_boxes.h"
#include "layout/images/image_entry.h"
#include "layout/viewport.h"
#include "markup/text_decoding.h"
#include "net/resource/resource_handle.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/time_slice.h"

namespace {

/// Nodes between two looks at the clock.
constexpr int kNodesPerRun = 64;
/// Each of these ends a tick; the shorter, the less is built past the bottom of the window.
constexpr int kNodesPerFirstScreenRun = 16;

// Only Advanced lets a slice go on. The two waiting results leave `parent` and `lastBuilt` as they
// were, so the next step tries the same move again.
enum class Progress { Advanced, AwaitsParser, AwaitsLoad, Complete, OutOfMemory };

Progress ProgressOf(Status status) {
    if (status == Status::Ok)
        return Progress::Advanced;
    return status == Status::TryLater ? Progress::AwaitsLoad : Progress::OutOfMemory;
}

Progress EnterNode(TDocBuilder& builder, TDocNode& node) {
    TDocTree& tree = builder.job->tree;
    if (TTextNode* text = node.asText()) {
        if (!THtmlBuilder_BuildText(builder, *text))
            return Progress::OutOfMemory;
        // White space that shows nothing has left the tree by now and has no parent. `lastBuilt`
        // must then stay on the sibling before it, whose next() gives the node that followed.
        if (text->parent)
            tree.position = builder.lastBuilt = text;
        return Progress::Advanced;
    }

    TElementNode& element = *node.asElement();
    const Status status = THtmlBuilder_StartElement(builder, element);
    if (status == Status::Ok) {
        tree.position = builder.parent = &element;
        builder.lastBuilt = nullptr;
        // The children are still walked. With one skipped element inside another the outer one is
        // kept, so that leaving the inner one does not end the skipping.
        if (!THtmlBuilder_BuildsContent(builder, element))
            builder.skipped = builder.skipped ? builder.skipped : &element;
    }
    return ProgressOf(status);
}

Progress LeaveParent(TDocBuilder& builder) {
    const bool parsed = builder.job->flags.hasAny({ParseJobFlag::Finished, ParseJobFlag::Failed});
    TElementNode* element = builder.parent->asElement();
    // The root is no element, so running out of nodes there means the end, but only once the
    // parser has stopped; until then more may be appended.
    if (!element)
        return parsed ? Progress::Complete : Progress::AwaitsParser;
    // An element still open may get further children, so ending it now would lose them. After the
    // parser stops, unclosed elements are ended too.
    if (!parsed && !element->flags.has(ElementFlag::Closed))
        return Progress::AwaitsParser;

    const Status status = THtmlBuilder_EndElement(builder, *element);
    if (status == Status::Ok) {
        builder.lastBuilt = element;
        builder.parent = element->up();
        if (builder.skipped == element)
            builder.skipped = nullptr;
    }
    return ProgressOf(status);
}

Progress Advance(TDocBuilder& builder) {
    // What follows a late charset declaration is about to be read anew.
    if (builder.job->lateCharset != Charset::Unknown)
        return Progress::AwaitsParser;
    // For a P holding text and then a B, the moves are: enter P, build the text, enter B, build
    // its children, leave B, leave P. Leaving B makes it `lastBuilt`, and as it has no next
    // sibling, P is left in turn.
    TDocNode* next = builder.lastBuilt ? builder.lastBuilt->next() : builder.parent->first();
    return next ? EnterNode(builder, *next) : LeaveParent(builder);
}

Progress BuildSlice(TDocBuilder& builder) {
    const TimeSlice slice{builder.page->options->builderSlice};
    do {
        const int runLength = builder.firstScreen.runLength(kNodesPerRun, kNodesPerFirstScreenRun);
        for (int count = 0; count < runLength; ++count) {
            if (const Progress progress = Advance(builder); progress != Progress::Advanced)
                return progress;
            builder.changed = true;
        }
    } while (!slice.isOver() && !builder.firstScreen.endSlice(*builder.page->view));
    return Progress::Advanced;
}

// While the builder waits for one load, the loads further down the page can run beside it.
void Prefetch(TDocBuilder& builder) {
    for (TDocNode* node = builder.prefetched; node;) {
        // What stands inside these may never be shown, so the walk passes over their children
        // instead of loading for them.
        const bool holdsFallback =
            node->is(TagId::Object) || node->is(TagId::Applet) || node->is(TagId::NoEmbed);
        node = holdsFallback ? TNodePool_NextSkippingChildren(node) : TNodePool_NextInOrder(node);
        TElementNode* element = node ? node->asElement() : nullptr;
        if (!element)
            continue;
        if (!element->flags.has(ElementFlag::Built)) {
            // Addresses after an unbuilt BASE depend on it. `prefetched` stays before it, so a
            // later call comes back here and goes on once BASE is built.
            if (element->tag == TagId::Base)
                return;
            THtmlBuilder_StartResourceElement(builder, *element);
        }
        // The mark stays on the last element seen, not on null, so nodes that the parser appends
        // later are still found from it.
        builder.prefetched = element;
    }
}

bool ImagesLoaded(TDocument& document) {
    for (TDocResourceEntry* entry : TPage_FrameCalls().resources(document)) {
        if (entry->kind != DocResourceKind::Image)
            continue;
        const auto& image = static_cast<const TImageEntry&>(*entry);
        // An image that waits to be painted, or for images to be shown, is not coming.
        const bool coming = image.state != ImageState::Finished &&
                            image.state != ImageState::Waiting &&
                            !image.flags.has(ImageFlag::Deferred);
        if (coming)
            return false;
    }
    return true;
}

// The page's "load" comes after its images, frames and inline frames, so that a handler finds
// them all, and the scripts of a frameset's frames have run.
void RaiseLoadWhenReady(TDocBuilder& builder) {
    TDocDom& dom = *builder.page->dom;
    if (!dom.loadWaits || !ImagesLoaded(*builder.document) ||
        !TPage_FrameCalls().childFramesLoaded(*builder.frame))
        return;
    // Cleared before the dispatch, so that a step made while the handler runs cannot raise the
    // event twice. Without a root box the wait ends with no event.
    dom.loadWaits = false;
    if (builder.layout->rootElement)
        TDomEvent_Dispatch(*builder.layout, builder.layout->rootElement,
                           {.type = DomEventType::Load});
}

void Finish(TDocBuilder& builder) {
    builder.finished = true;
    builder.scratch.reset();
    TDoc_FinishLayoutPass(*builder.layout);
    // A stream shown earlier was laid out while incomplete, so all of it is laid out again;
    // otherwise the new content is enough.
    TLayout_Relayout(*builder.layout,
                     builder.wasShown ? LayoutRequest::Everything : LayoutRequest::NewContent);
    TDocScript_RunDeferred(*builder.page->domDocument);
    // Set only after the deferred scripts have run, which keeps the load event behind them. If
    // images and frames are already there, the next line raises it at once.
    builder.page->dom->loadWaits = true;
    RaiseLoadWhenReady(builder);
    TPage_FrameCalls().startRefreshCountdown(*builder.document);
}

// A script may never close the document that it writes, so each pause in it counts as an end.
bool ShowOpenStream(TDocBuilder& builder) {
    if (!builder.job->flags.hasAll({ParseJobFlag::ScriptStream, ParseJobFlag::Starved}))
        return false;
    // Repeated steps during one pause lay out nothing, as `changed` is set again only by a further
    // move. `finished` stays false, so building resumes when the script writes more.
    if (std::exchange(builder.changed, false)) {
        builder.wasShown = true;
        TDoc_FinishLayoutPass(*builder.layout);
        TLayout_Relayout(*builder.layout, LayoutRequest::Everything);
    }
    return true;
}

bool Init(TDocTypeHandler& binding) {
    binding.builder = TMem_New<TDocBuilder>();
    if (binding.builder)
        TDocBuilder_Init(*binding.builder, binding);
    return binding.builder != nullptr;
}

bool Step(TDocTypeHandler& binding) {
    return TDocBuilder_Step(*binding.builder);
}

void Destroy(TDocTypeHandler& binding) {
    TMem_Delete(binding.builder);
}

}  // namespace

const TDocBuilderFuncs kHtmlBuilderFuncs{Init, Step, Destroy, nullptr, nullptr};

void TDocBuilder_Init(TDocBuilder& builder, TDocTypeHandler& binding) {
    TPageFrame& page = *binding.job->page;
    builder.frame = binding.frame;
    builder.page = &page;
    builder.document = page.document;
    builder.layout = &page.view->layout;
    builder.job = binding.job;
    // With `lastBuilt` still null, the first move takes the root's first child.
    builder.parent = builder.prefetched = binding.job->tree.root;
    builder.scripting = TParseJob_RunsScripts(*binding.job);
    builder.showsTables = !page.viewSwitches->has(ViewSwitch::NoTables);
    builder.halfWidth = page.options->halfWidth;
}

bool TDocBuilder_Step(TDocBuilder& builder) {
    if (builder.finished) {
        RaiseLoadWhenReady(builder);
        return true;
    }
    switch (BuildSlice(builder)) {
    case Progress::Advanced: return false;
    case Progress::AwaitsParser: return ShowOpenStream(builder);
    case Progress::AwaitsLoad: Prefetch(builder); return false;
    // The page is still finished with what has been built, and the flag makes the job count as
    // parsed.
    case Progress::OutOfMemory: builder.job->flags.set(ParseJobFlag::Failed); break;
    case Progress::Complete: break;
    }
    // What finishing has queued is for the next tick, which "not yet" keeps from being put off.
    Finish(builder);
    return false;
}

std::string_view TDocBuilder_DecodeAttr(TDocBuilder& builder, const TElementNode& element,
                                        AttrId id) {
    builder.scratch.clear();
    const bool decoded =
        TText_Decode(builder.scratch, element.value(id), builder.frame,
                     TParseJob_GetCharset(*builder.job), DecodeMode::SpacesForControls);
    return decoded ? builder.scratch.text() : std::string_view{};
}

Status TDocBuilder_ResolveUrl(TDocBuilder& builder, std::string_view text, ScopedAtom& url) {
    return TDocUrl_ResolveAttr(TParseJob_GetBaseUrl(*builder.job), text,
                               TParseJob_GetCharset(*builder.job), *builder.frame, url);
}

TFocusItem* TDocBuilder_FocusItem(THtmlBuilder& builder, TElementNode& element) {
    // The element must already have its box, which is dereferenced here.
    return TFocusItem_ForNode(*builder.layout, *element.box, &element);
}

bool TDocBuilder_LoadFailed(const TResourceHandle& handle) {
    const TResource& resource = *handle.resource;
    // A 404 counts as failed even though its body arrived; a status below 400 does not.
    return resource.has(ResourceFlag::Failed) || resource.has(ResourceFlag::Aborted) ||
           resource.httpStatus >= HttpStatus::BadRequest;
}

TElementBox* THtmlBuilder_GetParentBox(const THtmlBuilder& builder, const TDocNode& node) {
    for (const TElementNode* ancestor = node.parentElement(); ancestor;
         ancestor = ancestor->parentElement()) {
        // Ancestors without a box are passed over, so their content goes under the nearest one
        // that has a box. The root box is the last resort and may be null.
        if (ancestor->box)
            return ancestor->box;
    }
    return builder.layout->rootElement;
}
