#include "core/host/page_calls.h"

#include <algorithm>

#include "base/port/system.h"

#include "core/browser.h"
#include "core/document/document_class.h"
#include "core/frames/frame_stop.h"
#include "core/frames/frameset.h"
#include "core/history/history.h"
#include "core/history/visited_store.h"
#include "core/loading/frame_load.h"
#include "core/loading/network.h"
#include "core/loading/progress.h"
#include "core/plugin/plugin_instance.h"
#include "core/view.h"
#include "core/window.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"

namespace {

TPageFrame& PageOf(TFrame& frame) {
    return frame.page;
}

TPageFrame& PageOfDocument(TDocument& document) {
    return document.frame->page;
}

TResourceHandle* Shown(const TFrame& frame) {
    return frame.shown;
}

TResourceHandle* Pending(const TFrame& frame) {
    return frame.pending;
}

bool HasQueuedLoad(const TFrame& frame) {
    return TBrowser_HasQueuedLoadRequest(TFrame_GetEngine(frame), frame);
}

THttpContext& HttpContext(TFrame& frame) {
    return TBrowser_GetHttpContext(TFrame_GetEngine(frame));
}

bool HasFreeFrameSlot(const TFrame& frame) {
    return TFrameClass_HasFreeSlot(*frame.frameClass, *frame.window);
}

TFrame* FirstChild(const TFrame& frame) {
    return frame.firstChild;
}

TFrame* NextSibling(const TFrame& frame) {
    return frame.nextSibling;
}

// A frame is loaded once its document is complete and has had its own "load".
bool ChildFramesLoaded(const TFrame& frame) {
    for (const TFrame* child = frame.firstChild; child; child = child->nextSibling) {
        if (child->pending || HasQueuedLoad(*child))
            return false;
        if (child->shown &&
            (!child->flags.has(FrameFlag::VisitRecorded) || child->document.dom.loadWaits))
            return false;
    }
    return true;
}

void SetName(TFrame& frame, TAtom* name) {
    TAtom_Assign(frame.name, name);
}

bool DivideFrame(TFrame& frame, TSavedViewState& state, bool nested) {
    TSavedViewState_Move(frame.frameset, state);
    if (!TFrameset_Layout(frame))
        return false;
    frame.flags.set(nested ? FrameFlag::NestedFrameset : FrameFlag::RootFrameset);
    return true;
}

bool HasSavedFormValues(const TFrame& frame) {
    return THistory_HasFormValues(frame.window->history, frame);
}

bool IsVisited(const TFrame& frame, const TAtom& page) {
    return TVisitedStore_Find(frame.window->windowClass->visited, &page);
}

bool ReadsScriptDocuments(const TFrame& frame) {
    return frame.window->source;
}

bool HasPreviousPage(const TFrame& frame) {
    return THistory_GetEntryAt(frame.window->history, -1);
}

bool GoBack(TFrame& frame) {
    return THistory_Go(frame.window->history, -1);
}

void ForgetOtherPages(TFrame& frame) {
    THistory_Trim(frame.window->history, true, true);
}

bool ReopenDocument(TFrame& frame) {
    TFrame_StopTree(frame, StopMode::Reformat);
    if (!TDocument_Open(frame.document, true))
        return false;
    if (TView_Open(frame.view))
        return true;
    TDocument_Close(frame.document, false);
    return false;
}

bool RunsScripts(TDocument& document) {
    return !document.flags.has(DocumentFlag::ScriptsDisabled) &&
           TDocument_GetScriptSlot(document, false);
}

bool ShowsOwnResource(const TDocument& document) {
    return document.flags.has(DocumentFlag::ShowsOwnResource);
}

void SetShowsOwnResource(TDocument& document) {
    document.flags.set(DocumentFlag::ShowsOwnResource);
}

bool HasRefresh(const TDocument& document) {
    return document.refresh.delay != TDocRefresh::kNone;
}

void SetRefresh(TDocument& document, Millis delay, TUrl url) {
    document.refresh.delay = delay;
    TAtom_Assign(document.refresh.url, url);
}

bool HasImageDecoder(const TDocument& document, MimeType type) {
    return TDocumentClass_FindDecoder(*document.documentClass, type);
}

TDocMarqueeEntry* AddMarquee(TDocument& document, TElementBox& element) {
    TDocTimer* timer = TDocument_NewMarqueeTimer(document, element);
    return timer ? TDocument_AddMarquee(document, *timer) : nullptr;
}

bool ScheduleWrittenDocument(TDocument& document, Millis delay) {
    TDocTimer* timer = TDocument_FindTimer(document, DocTimerKind::WrittenDocument);
    if (!timer)
        timer = TDocument_NewTimer(document, DocTimerKind::WrittenDocument);
    if (timer)
        TDocument_StartTimer(document, *timer, delay);
    return timer != nullptr;
}

TDocTimer* NewCardTimer(TDocument& document, TElementBox* card) {
    return TDocument_NewTimer(document, DocTimerKind::WmlCard, card);
}

Millis TimeLeft(const TDocTimer& timer) {
    return timer.running ? std::max(TTick_Between(TPlat_GetTickCount(), timer.due), 0) : 0;
}

void PostWmlError(TFrame& frame, const TWmlErrorMsg& error) {
    THostMsg message = THostMsg_About(frame, HostMsg_WmlError);
    message.wmlError = error;
    TBrowser_PostHostMsg(TFrame_GetEngine(frame), message);
}

void ReportXmlError(TFrame& frame, std::string_view text, int line, int column, TUrl url) {
    THostMsg message = THostMsg_About(frame, HostMsg_XmlError);
    message.xmlError = {TStrHandle_FromBytes(text), line, column, TAtom_Retain(url)};
    TBrowser_PostHostMsg(TFrame_GetEngine(frame), message);
}

void ReportWmlAccessDenied(TFrame& frame, TUrl url, TUrl referrer, std::string_view domain,
                           TStrHandle path) {
    PostWmlError(frame, {WmlErrorKind::AccessDenied, TAtom_Retain(url), TAtom_Retain(referrer),
                         TStrHandle_FromBytes(domain), path});
}

void ReportWmlBadVariable(TFrame& frame, TStrHandle reference) {
    PostWmlError(frame, {WmlErrorKind::BadVariable, nullptr, nullptr, reference, nullptr});
}

void ReportWmlEndlessLoop(TFrame& frame) {
    PostWmlError(frame, {WmlErrorKind::EndlessLoop, nullptr, nullptr, nullptr, nullptr});
}

void RestartVisit(TFrame& frame) {
    TFrame_RecordVisit(frame);
    frame.flags.clear(FrameFlag::VisitRecorded);
    TWindow_NotifyProgress(*frame.window, LoadEvent::Started, frame);
}

constexpr TPageFrameCalls kPageFrameCalls = {
    .page = PageOf,
    .documentPage = PageOfDocument,
    .url = TFrame_GetUrl,
    .shown = Shown,
    .pending = Pending,
    .cacheMode = TFrame_GetCacheMode,
    .contentFlags = TFrame_GetContentFlags,
    .documentCharset = TFrame_GetDocumentCharset,
    .setTitle = TFrame_SetTitle,
    .setScrollbarPolicy = TFrame_SetScrollbarPolicy,
    .requestLoad = TFrame_RequestLoad,
    .loadString = TFrame_LoadString,
    .loadBlankPage = TFrame_LoadBlankPage,
    .httpContext = HttpContext,
    .hasFreeFrameSlot = HasFreeFrameSlot,
    .firstChild = FirstChild,
    .nextSibling = NextSibling,
    .childFramesLoaded = ChildFramesLoaded,
    .setName = SetName,
    .divideFrame = DivideFrame,
    .createFrameWindow = TDocument_CreateFrameWindow,
    .createInlineFrame = TFrame_CreateInlineFrame,
    .hasSavedFormValues = HasSavedFormValues,
    .isVisited = IsVisited,
    .readsScriptDocuments = ReadsScriptDocuments,
    .hasPreviousPage = HasPreviousPage,
    .goBack = GoBack,
    .forgetOtherPages = ForgetOtherPages,
    .hasPluginFor = TPluginHost_HasPluginFor,
    .newPluginInstance = TPluginHost_NewInstance,
    .setPluginBox = TPluginInstance_SetLayoutBox,
    .bindPluginStream = TPluginStream_BindInstance,
    .reopenDocument = ReopenDocument,
    .runsScripts = RunsScripts,
    .scriptSlot = TDocument_GetScriptSlot,
    .tickContentEngines = TDocument_TickContentEngines,
    .showsOwnResource = ShowsOwnResource,
    .setShowsOwnResource = SetShowsOwnResource,
    .hasRefresh = HasRefresh,
    .setRefresh = SetRefresh,
    .startRefreshCountdown = TDocument_StartRefreshCountdown,
    .resources = TDocument_Resources,
    .findResource = TDocument_FindResource,
    .readResourceText = TDocument_ReadResourceText,
    .loadScript = TDocument_LoadScript,
    .loadObjectData = TDocument_LoadObjectData,
    .newPluginResource = TDocument_NewPluginResource,
    .newPluginStreamEntry = TDocument_NewPluginStreamEntry,
    .findPluginStream = TDocument_FindPluginStream,
    .mediaMatches = TDocument_MediaMatches,
    .addStyleSheetText = TDocument_AddStyleSheetText,
    .loadStyleSheetUrl = TDocument_LoadStyleSheetUrl,
    .prefetchStyleSheet = TDocument_PrefetchStyleSheet,
    .newCardTimer = NewCardTimer,
    .startTimer = TDocument_StartTimer,
    .cancelTimer = TDocument_CancelTimer,
    .timeLeft = TimeLeft,
    .hasImageDecoder = HasImageDecoder,
    .addMarquee = AddMarquee,
    .addToMarquee = TDocument_AddToList,
    .addBlinkElement = TDocument_AddBlinkElement,
    .scheduleWrittenDocument = ScheduleWrittenDocument,
    .reportXmlError = ReportXmlError,
    .reportWmlAccessDenied = ReportWmlAccessDenied,
    .reportWmlBadVariable = ReportWmlBadVariable,
    .reportWmlEndlessLoop = ReportWmlEndlessLoop,
    .restartVisit = RestartVisit,
};

}  // namespace

void TBrowser_LendPageCalls() {
    TPage_LendFrameCalls(kPageFrameCalls);
}
