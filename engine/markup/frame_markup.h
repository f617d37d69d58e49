// What markup keeps in the engine, its windows and its frames, and the calls that core makes.
#pragma once

#include <cstdint>

#include "base/charset/charset.h"
#include "base/containers/vector.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "markup/attributes.h"
#include "markup/tags.h"

struct TDocBuilder;
struct TDocReader;
struct TDocTypeHandler;
struct TFrame;
struct TParseJob;
struct TResource;
struct TResourceHandle;
struct TResourceRequest;

/// Answers null to drop an attribute from every such element, else the attribute.
using TAttrFilter = const TAttrInfo* (*)(const TTagInfo& tag, const TAttrInfo& attr);

/// In TBrowser. The other options are read from the engine's settings.
struct TMarkupModule {
    TAttrFilter attrFilter;
};

/// A document builder: it walks the tree behind the parser and makes boxes, items and loads.
struct TDocBuilderFuncs {
    /// Makes the binding's `builder` state. False when out of memory.
    bool (*init)(TDocTypeHandler& binding);
    /// One slice. True when the document has finished its current work.
    bool (*step)(TDocTypeHandler& binding);
    void (*destroy)(TDocTypeHandler& binding);
    /// The user has stopped the load. May be null.
    void (*notify)(TDocTypeHandler& binding);
    /// False refuses a load into the frame. May be null.
    bool (*admit)(TDocTypeHandler& binding, const TResourceRequest& request);
};

/// How content of some type becomes a document; what a loader handler is bound to.
struct TDocKind {
    const TDocReader* reader;
    const TDocBuilderFuncs* builder;
};

extern const TDocKind kHtmlDocKind;       ///< HTML and XHTML
extern const TDocKind kPlainTextDocKind;  ///< text in which addresses become links
extern const TDocKind kWrapperDocKind;    ///< a page around a lone image or plug-in content
extern const TDocKind kWmlDocKind;

/// In TFrame: binds the shown document's builder to its parse job.
struct TDocTypeHandler {
    const TDocBuilderFuncs* handler;  ///< null when nothing is bound
    TParseJob* job;
    TFrame* frame;
    TDocBuilder* builder;
};

/// Binds, hands the job's text to the frame's layout and starts the builder.
[[nodiscard]] bool TDocTypeHandler_Attach(TDocTypeHandler& binding, const TDocBuilderFuncs& handler,
                                          TParseJob& job, TFrame& frame);
void TDocTypeHandler_Detach(TDocTypeHandler& binding);
/// True when the document has finished its current work, or nothing is bound.
bool TDocTypeHandler_Step(TDocTypeHandler& binding);
void TDocTypeHandler_Notify(TDocTypeHandler& binding);
/// False when the shown document refuses the load, or serves it itself ("javascript:").
bool TDocTypeHandler_Admit(TDocTypeHandler& binding, const TResourceRequest& request);
/// Closes the frame's document and view and opens them again, keeping what they had loaded.
[[nodiscard]] bool TDocTypeHandler_ReopenDocument(TFrame& frame);
/// Builds the document again from its tree: a move to another card of a deck.
void TDocTypeHandler_Restart(TDocTypeHandler& binding);

struct TDocTree;

/// Text that a script wrote into a frame after its parse had ended: the frame's next document.
struct TWrittenDocument {
    TByteBuffer text;
    Charset charset = Charset::Unknown;
    Tick since = 0;  ///< of the first write
    bool closed = false;
    bool scheduled = false;  ///< a timer of the frame's document wakes it when the text is due
    const TResource* load =
        nullptr;  ///< once started, what tells its job from others; only compared
};

/// In TFrame. Written text is parsed in place, so a frame never needs more than one job.
struct TParseJobList {
    TFrame* owner;
    TParseJob* current;  ///< null while the frame shows nothing
    TWrittenDocument written;
};

void TParseJobList_Init(TParseJobList& list, TFrame& owner);
/// The tree of the current job; null while the frame shows nothing.
TDocTree* TParseJobList_GetTree(const TParseJobList& list);
/// What the current job resolves relative URLs against: BASE HREF, else the document's URL. Null
/// while the frame shows nothing. Borrowed.
TAtom* TParseJobList_GetBaseUrl(const TParseJobList& list);
/// Opens a job on the frame's shown handle and attaches the kind's builder to the frame's binding.
[[nodiscard]] bool TParseJobList_Open(TParseJobList& list, TResourceHandle& source,
                                      const TDocKind& kind);
/// Hands over the converter that the content sniffer prepared.
void TParseJobList_GetProgress(TParseJobList& list, const TCharsetState& converter);
/// True when the job is idle.
bool TParseJobList_Step(TParseJobList& list);
/// How soon the job wants to go on while a script that waits for the host holds it up; kTickNow
/// when nothing holds it.
Millis TParseJobList_ScriptHold(const TParseJobList& list);
/// Parses the source again from its start, with the same converter, and attaches the builder again.
[[nodiscard]] bool TParseJobList_Restart(TParseJobList& list);
/// Ends the input: what has arrived is parsed and shown.
void TParseJobList_FinishAll(TParseJobList& list);
/// Before a restart: forgets pending written text. The job stays.
void TParseJobList_CloseExtra(TParseJobList& list);
/// Frees the job and its tree; the document and the view must be closed already.
void TParseJobList_CloseAll(TParseJobList& list);

/// In TWindow: the WML browser context, made by the window's first deck.
struct TWmlWindowState {
    struct TWmlContext* context;
};
