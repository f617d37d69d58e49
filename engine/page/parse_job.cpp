/*
 * Runs a frame's parse: a list holds at most one current job, plus text that scripts have written
 * for a next document. TParseJobList_Open replaces the job, opens its reader and attaches the
 * builder; TParseJobList_Step then gives slices to a pending script or to the reader. Parsing
 * waits until a converter is set, either by TParseJobList_GetProgress or from the written text.
 * Text written outside a running script gathers in the list, is loaded as a resource once due, and
 * is recognised by that resource when it opens.
 */
#include "page/parse_job.h"

#include "base/port/system.h"
#include "dom/events/doc_script.h"
#include "markup/markup_sniffing.h"
#include "net/resource/resource_handle.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"

namespace {

/// How long text that a script writes waits for more before it becomes a document.
constexpr Millis kWriteDelay = kMillisPerSecond;
// Either flag keeps TParseJob_Step from calling the reader again.
constexpr Flags<ParseJobFlag> kEnded{ParseJobFlag::Finished, ParseJobFlag::Failed};

bool StartReading(TParseJob& job) {
    // A job that reads its source again starts from an empty tree.
    if (TDocTree_Reset(job.tree) && job.kind->reader->open(job))
        return true;
    job.flags.set(ParseJobFlag::Failed);
    return false;
}

// Leaves the old tree in place; StartReading resets it if the job is read again.
void StopReading(TParseJob& job) {
    job.kind->reader->close(job);
    job.reader = nullptr;
    job.blockingScript = nullptr;
    job.sourceOffset = 0;
    job.baseUrl.reset();
    job.defaultTarget.reset();
    // Only facts about the source outlive a restart. Keeping CharsetSettled stops the second pass
    // from restarting at the same declaration.
    job.flags = job.flags & Flags{ParseJobFlag::ScriptStream, ParseJobFlag::Written,
                                  ParseJobFlag::CharsetSettled};
}

bool StartWithBuilder(TParseJob& job) {
    return StartReading(job) &&
           TDocTypeHandler_Attach(*job.page->docHandler, *job.kind->builder, job, *job.frame);
}

// Fixing the charsets is what lets TParseJob_Step start the reader.
void UseConverter(TParseJob& job, const TCharsetState& converter) {
    job.converter = converter;
    TTextBuffer& text = job.tree.text;
    text.textCharset = TCharsetState_InternalCharset(converter);
    text.sourceCharset = converter.charsetId;
    text.charsetsFixed = true;
}

void RestartInLateCharset(TParseJobList& list) {
    TParseJob& job = *list.current;
    TCharsetState converter = job.converter;
    // The exchange clears lateCharset, or each step would restart the parse again.
    TCharsetState_SetCharset(converter, std::exchange(job.lateCharset, Charset::Unknown));
    UseConverter(job, converter);
    if (!TDocTypeHandler_ReopenDocument(*job.frame) || !TParseJobList_Restart(list))
        job.flags.set(ParseJobFlag::Failed);
}

bool IsLoading(const TWrittenDocument& written, const TFrame& frame) {
    const TResourceHandle* pending = TPage_FrameCalls().pending(frame);
    return pending && pending->resource == written.load;
}

/// True when no written text is waiting, or when a timer will wake the frame for it.
bool StartWrittenDocumentWhenDue(TWrittenDocument& written, TFrame& frame) {
    // Text that is loading already must not be loaded twice.
    if (written.text.empty() || written.load)
        return true;
    // Open text waits out the delay, closed text does not: 400 ms after the first write there are
    // 600 ms to go. Without a timer this returns false, so the frame keeps stepping.
    if (!written.closed && TPlat_MillisSince(written.since) < kWriteDelay)
        return written.scheduled;
    const TPageFrameCalls& calls = TPage_FrameCalls();
    if (!calls.loadString(frame, calls.url(frame), MimeType::Html, written.text.text())) {
        // A load that cannot start drops the text, so it is not tried again at every step.
        written = {};
        return true;
    }
    TResourceHandle& pending = *calls.pending(frame);
    TResourceHandle_EndBody(pending);
    // Remembered so that TParseJobList_Open can tell this document from any other load.
    written.load = pending.resource;
    return false;
}

void AdoptWrittenDocument(TParseJob& job, TWrittenDocument& written) {
    // Writes made while the load was pending went on into this buffer, so it can hold more than
    // loadString was given.
    job.writtenText.swap(written.text);
    job.flags.set({ParseJobFlag::Written, ParseJobFlag::CharsetSettled});
    // While the stream is open, TParseJob_Write appends to this job's writtenText.
    job.flags.set(ParseJobFlag::ScriptStream, !written.closed);
    TCharsetState converter;
    TCharsetState_SetCharset(converter, written.charset);
    UseConverter(job, converter);
}

}  // namespace

bool TParseJob_RunsScripts(const TParseJob& job) {
    return TPage_FrameCalls().runsScripts(*job.page->document);
}

void TParseJob_DeclareCharset(TParseJob& job, Charset charset) {
    if (charset == Charset::Unknown || job.flags.has(ParseJobFlag::CharsetSettled))
        return;
    // Set before the checks below, so only the first known charset that is declared counts, even
    // if it changes nothing.
    job.flags.set(ParseJobFlag::CharsetSettled);
    if (charset == job.converter.charsetId || job.converter.forcedCharsetId != Charset::Unknown)
        return;
    // A declaration that the sniffer saw has been weighed against the bytes already.
    const std::string_view sniffed =
        job.source->resource->body.text().substr(0, TMimeCodec{}.window);
    // Only noted here; the restart comes at the start of the next TParseJobList_Step.
    if (TMarkupSniff_FindCharset(sniffed, true) == Charset::Unknown)
        job.lateCharset = charset;
}

bool TParseJob_Step(TParseJob& job) {
    // Reset at each step, so that a hold from an earlier wait does not linger.
    job.scriptHold = kTickNow;
    if (job.flags.has(ParseJobFlag::WaitsForScript)) {
        TDocument& document = *job.page->document;
        const Millis wait = TPage_FrameCalls().tickContentEngines(document, true);
        // The tick may have ended the script and released the job, so the flag is read again; a
        // released job goes on to parse in this same step.
        if (job.flags.has(ParseJobFlag::WaitsForScript)) {
            // A script that waits for the page itself must be let go on at once.
            if (TDocScript_AwaitsAnswer(*job.page->domDocument) && wait != kTickIdle)
                job.scriptHold = wait;
            return false;
        }
    }
    if (!job.flags.hasAny(kEnded) && !job.blockingScript && job.tree.text.charsetsFixed) {
        job.kind->reader->step(job);
        // The text grew by half again each time it filled; only scripts add to it from now on.
        if (job.flags.hasAny(kEnded))
            job.tree.text.bytes.fit();
    }
    // A starved script stream counts as idle, since only another write, which clears Starved, or
    // its end can move it on.
    return job.flags.hasAny(kEnded) ||
           job.flags.hasAll({ParseJobFlag::ScriptStream, ParseJobFlag::Starved});
}

// Text has three destinations: the parse position while a script holds the job, this job's source
// while it is a script stream, or else the list's next document.
bool TParseJob_Write(TParseJob& job, std::string_view text) {
    if (job.flags.has(ParseJobFlag::WaitsForScript))
        return job.kind->reader->insert(job, text);
    if (job.flags.has(ParseJobFlag::ScriptStream)) {
        job.flags.clear(ParseJobFlag::Starved);
        return job.writtenText.append(text);
    }

    TWrittenDocument& written = job.page->parseJobs->written;
    // Text that was closed, or whose load is no longer pending, takes no more; this write begins
    // another document.
    if (written.closed || (written.load && !IsLoading(written, *job.frame)))
        written = {};
    // The delay counts from the first text and later writes do not extend it: after writes at 0
    // and 900 ms the document is due at 1000 ms.
    if (written.text.empty()) {
        written.since = TPlat_GetTickCount();
        written.charset = TParseJob_GetCharset(job);
        // Without memory for the timer, the frame looks until the text is due.
        written.scheduled =
            TPage_FrameCalls().scheduleWrittenDocument(*job.page->document, kWriteDelay);
    }
    return written.text.append(text);
}

void TParseJob_EndWrite(TParseJob& job) {
    job.flags.clear({ParseJobFlag::ScriptStream, ParseJobFlag::Starved});
    // Makes waiting text due at once and makes the next write outside a script start afresh.
    job.page->parseJobs->written.closed = true;
}

void TParseJob_DocumentClose(TParseJob& job) {
    if (!job.flags.has(ParseJobFlag::WaitsForScript))
        TParseJob_EndWrite(job);
}

void TParseJobList_Init(TParseJobList& list, TFrame& owner) {
    list.owner = &owner;
    list.current = nullptr;
}

bool TParseJobList_Open(TParseJobList& list, TResourceHandle& source, const TDocKind& kind) {
    // Taken out of the list first, so the new document starts with no waiting text. If `source` is
    // not its load, the text is dropped on return.
    TWrittenDocument written = std::exchange(list.written, {});
    TPageFrame& page = TPage_FrameCalls().page(*list.owner);
    // The builder lets go of the old job before that job is deleted.
    TDocTypeHandler_Detach(*page.docHandler);
    TParseJobList_CloseAll(list);

    TParseJob* job = list.current = TMem_New<TParseJob>();
    if (!job)
        return false;
    job->frame = list.owner;
    job->page = &page;
    job->kind = &kind;
    job->source = &source;
    job->sourceUrl.reset(TAtom_Retain(TResourceHandle_GetUrl(source)));
    if (source.resource == written.load && source.resource->has(ResourceFlag::Local))
        AdoptWrittenDocument(*job, written);

    if (StartWithBuilder(*job))
        return true;
    TParseJobList_CloseAll(list);
    return false;
}

// A written job keeps the converter that AdoptWrittenDocument gave it.
void TParseJobList_GetProgress(TParseJobList& list, const TCharsetState& converter) {
    if (list.current && !list.current->flags.has(ParseJobFlag::Written))
        UseConverter(*list.current, converter);
}

bool TParseJobList_Step(TParseJobList& list) {
    if (!list.current)
        return true;
    if (list.current->lateCharset != Charset::Unknown)
        RestartInLateCharset(list);
    // The job steps first and its result is kept, so that written text is looked at even while the
    // job is busy; testing `idle` first would skip that.
    const bool idle = TParseJob_Step(*list.current);
    return StartWrittenDocumentWhenDue(list.written, *list.owner) && idle;
}

TDocTree* TParseJobList_GetTree(const TParseJobList& list) {
    return list.current ? &list.current->tree : nullptr;
}

TAtom* TParseJobList_GetBaseUrl(const TParseJobList& list) {
    return list.current ? TParseJob_GetBaseUrl(*list.current) : nullptr;
}

Millis TParseJobList_ScriptHold(const TParseJobList& list) {
    return list.current ? list.current->scriptHold : kTickNow;
}

bool TParseJobList_Restart(TParseJobList& list) {
    if (!list.current)
        return false;
    TDocTypeHandler_Detach(*list.current->page->docHandler);
    StopReading(*list.current);
    // Set after StopReading, which would clear it.
    list.current->flags.set(ParseJobFlag::Reparsed);
    return StartWithBuilder(*list.current);
}

void TParseJobList_FinishAll(TParseJobList& list) {
    if (list.current) {
        list.current->flags.set(ParseJobFlag::InputEnded);
        // A stopped stream must run to its end and not idle as starved.
        list.current->flags.clear(ParseJobFlag::ScriptStream);
    }
}

void TParseJobList_CloseExtra(TParseJobList& list) {
    // A written document that is loading is what the frame is being stopped for.
    if (!list.written.load)
        list.written = {};
}

void TParseJobList_CloseAll(TParseJobList& list) {
    TParseJobList_CloseExtra(list);
    // The list is emptied before the job is taken down, so it never points to a deleted job.
    if (TParseJob* job = std::exchange(list.current, nullptr)) {
        StopReading(*job);
        TMem_Delete(job);
    }
}
