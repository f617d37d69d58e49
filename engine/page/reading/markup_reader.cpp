#include "layout/viewport.h"
#include "markup/frame_markup.h"
#include "markup/html/html_parser.h"
#include "net/resource/resource_handle.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/reading/readers.h"
#include "page/reading/source_input.h"

namespace {

// A script that writes a script that writes a script, and so on, would never let the page end.
constexpr int kMaxWriteNesting = 20;

/// Text that a script wrote, which the parser has not passed yet.
struct WrittenRegion {
    size_t end;   ///< as a scanner offset
    int nesting;  ///< of the script that wrote it: 0 for one of the page's own
};

struct MarkupReader : TReaderState {
    explicit MarkupReader(TDocTree& tree) : parser(tree) {}

    THtmlParser parser;
    size_t written = 0;  ///< by the script that the parser waits for
    int nesting = 0;     ///< of that script
    /// The innermost last. Each lies within the one before it.
    TVector<WrittenRegion> regions;
};

/// How many scripts' writes the script that has just ended stands in.
int NestingAt(MarkupReader& reader) {
    const size_t offset = TScanner_Offset(reader.parser.scanner);
    while (!reader.regions.empty() && reader.regions.back().end < offset)
        reader.regions.pop();
    return reader.regions.empty() ? 0 : reader.regions.back().nesting + 1;
}

MarkupReader& ReaderOf(TParseJob& job) {
    return *static_cast<MarkupReader*>(job.reader);
}

bool Open(TParseJob& job) {
    MarkupReader* reader = TMem_New<MarkupReader>(job.tree);
    if (!reader)
        return false;
    reader->parser.attrFilter = job.page->markup->attrFilter;
    reader->parser.scripting = TParseJob_RunsScripts(job);
    job.reader = reader;
    return true;
}

void Step(TParseJob& job) {
    MarkupReader& reader = ReaderOf(job);
    const TimeSlice slice = TParseJob_BeginSlice(job);
    job.flags.clear(ParseJobFlag::Starved);
    do {
        switch (THtmlParser_Run(
            reader.parser, job.firstScreen.runLength(kTokensPerRun, kTokensPerFirstScreenRun))) {
        case ParseResult::Paused: break;
        case ParseResult::NeedInput:
            if (TParseJob_FeedScanner(job, reader.parser.scanner))
                break;
            // A script may never close what it writes, and its last words must still show.
            if (job.flags.has(ParseJobFlag::ScriptStream))
                reader.parser.open.flushText();
            return;
        case ParseResult::Script:
            reader.nesting = NestingAt(reader);
            if (reader.nesting > kMaxWriteNesting)
                break;
            job.blockingScript = reader.parser.script;
            reader.written = 0;
            return;
        case ParseResult::Finished: return job.flags.set(ParseJobFlag::Finished);
        case ParseResult::Failed: return job.flags.set(ParseJobFlag::Failed);
        }
    } while (!slice.isOver() && !job.firstScreen.endSlice(*job.page->view));
}

void Close(TParseJob& job) {
    TMem_Delete(static_cast<MarkupReader*>(job.reader));
}

bool Insert(TParseJob& job, std::string_view text) {
    MarkupReader& reader = ReaderOf(job);
    const size_t at = TScanner_Offset(reader.parser.scanner) + reader.written;
    if (!TScanner_Insert(reader.parser.scanner, reader.written, text))
        return false;
    // The regions that hold the insertion grow by it; the script's own holds all that it wrote.
    for (WrittenRegion& region : reader.regions)
        region.end += region.end >= at ? text.size() : 0;
    const bool ownRegion = reader.written > 0 && !reader.regions.empty() &&
                           reader.regions.back().nesting == reader.nesting;
    reader.written += text.size();
    // The text is in: without memory for its region, only the bound on nesting is lost.
    if (!ownRegion && !reader.regions.push({at + text.size(), reader.nesting}))
        reader.regions.clear();
    return true;
}

bool OpenWrapper(TParseJob& job) {
    const MimeType type = TResourceHandle_GetContentType(*job.source);
    const bool isImage = TPage_FrameCalls().hasImageDecoder(*job.page->document, type);
    if (!Open(job))
        return false;
    TPage_FrameCalls().setShowsOwnResource(*job.page->document);
    TScanner& scanner = ReaderOf(job).parser.scanner;
    scanner.inputEnded = true;
    return scanner.input.append(isImage ? "<img>"
                                        : "<body style='margin: 0'><embed width=100% height=100%>");
}

}  // namespace

const TDocReader kMarkupDocReader{Open, Step, Close, Insert};
const TDocReader kWrapperDocReader{OpenWrapper, Step, Close, nullptr};
