// A parse job turns the bytes of a frame's resource into a document tree, a slice at a time.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "markup/doc_tree.h"
#include "markup/frame_markup.h"
#include "page/time_slice.h"

struct TPageFrame;
struct TParseJob;

/// One way of reading a document's bytes: as HTML, as plain text, as XML, or not at all.
struct TDocReader {
    /// Makes the job's `reader` state. False when out of memory.
    bool (*open)(TParseJob& job);
    /// Parses until the slice is over, the input runs dry or the job is blocked.
    void (*step)(TParseJob& job);
    void (*close)(TParseJob& job);
    /// Puts a running script's text in at the parse position. Null where no script can run.
    bool (*insert)(TParseJob& job, std::string_view text);
};

/// What each reader derives its state from.
struct TReaderState {};

enum class ParseJobFlag : uint16_t {
    WaitsForScript = 1 << 0,  ///< the script slot's pending context is this job's SCRIPT
    Finished = 1 << 1,        ///< the tree is complete
    Failed = 1 << 2,          ///< out of memory or not well-formed; the tree is as far as it came
    InputEnded = 1 << 3,      ///< stopped by the user: what has arrived is all there is
    ScriptStream = 1 << 4,    ///< a script wrote this document and has not closed it yet
    CharsetSettled = 1 << 5,  ///< a charset declaration no longer restarts the parse
    Written = 1 << 6,         ///< the source is `writtenText`, not the resource's body
    Starved = 1 << 7,         ///< the reader has used up all of the source that there is
    Reparsed = 1 << 8,        ///< read again for another charset or view, not visited again
};

struct TParseJob {
    TFrame* frame = nullptr;
    TPageFrame* page = nullptr;  ///< the frame's
    const TDocKind* kind = nullptr;
    TResourceHandle* source = nullptr;  ///< the frame's shown handle
    Flags<ParseJobFlag> flags;
    TDocTree tree;

    ScopedAtom sourceUrl;
    ScopedAtom baseUrl;        ///< from BASE HREF, else none
    ScopedAtom defaultTarget;  ///< from BASE TARGET, else none

    TByteBuffer writtenText;
    /// While the job waits for a script that itself waits for the host: how soon that script wants
    /// to go on. kTickNow otherwise.
    Millis scriptHold = kTickNow;
    TCharsetState converter{};
    /// Declared too late for the sniffer: the next step starts over in this charset.
    Charset lateCharset = Charset::Unknown;
    size_t sourceOffset = 0;  ///< bytes of the body converted so far
    TReaderState* reader = nullptr;
    /// A SCRIPT that the builder has yet to run; nothing behind it is parsed until then.
    TElementNode* blockingScript = nullptr;
    FirstScreenRuns firstScreen;
};

/// What relative URLs are resolved against: BASE HREF, else the document's URL. Borrowed.
inline TAtom* TParseJob_GetBaseUrl(const TParseJob& job) {
    return job.baseUrl ? job.baseUrl.get() : job.sourceUrl.get();
}

/// The charset of the document's text and attribute values.
inline Charset TParseJob_GetCharset(const TParseJob& job) {
    return job.tree.text.textCharset;
}

/// Whether the document's SCRIPT elements and event attributes are run.
bool TParseJob_RunsScripts(const TParseJob& job);
/// The document names its charset. Unless the sniffer saw that too, the parse starts over.
void TParseJob_DeclareCharset(TParseJob& job, Charset charset);

/// Gives the job its slice, or its script's. True when it has nothing more to do.
bool TParseJob_Step(TParseJob& job);

/// document.write. While the job waits for a script the text goes in at the parse position;
/// otherwise it starts a new document, a second later or when it is closed.
/// False when out of memory.
[[nodiscard]] bool TParseJob_Write(TParseJob& job, std::string_view text);
/// Ends a document that a script is writing.
void TParseJob_EndWrite(TParseJob& job);
/// document.close: as TParseJob_EndWrite, but nothing while the job waits for a script.
void TParseJob_DocumentClose(TParseJob& job);
