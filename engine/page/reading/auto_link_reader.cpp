/*
 * Reads plain text into a PRE element and turns the addresses in it into links. Each step appends
 * converted source to `unfinishedLine`, takes out the complete lines and adds each to the tree,
 * split around its addresses; the rest waits for the next read. Lines are never split between
 * reads, so an address that arrives in two pieces is still found whole.
 */
#include "markup/html/open_elements.h"
#include "markup/scan/references.h"
#include "page/reading/addresses.h"
#include "page/reading/readers.h"
#include "page/reading/source_input.h"

namespace {

// The builder sees only complete text nodes, so a long text shows as it arrives only if it has
// many.
constexpr int kLinesPerTextNode = 64;

struct AutoLinkReader : TReaderState {
    explicit AutoLinkReader(TDocTree& tree) : open(tree) {}

    OpenElements open;
    TByteBuffer unfinishedLine;
    int lineCount = 0;
};

void AddLink(TParseJob& job, OpenElements& open, const TFoundAddress& found) {
    TByteBuffer url;
    std::optional<TTextSpan> href;
    // The attribute holds only a span, so the URL is copied into the tree's text, which outlives
    // this local buffer.
    if (url.append(found.impliedScheme) && TText_AppendEscaped(url, found.address))
        href = TTextBuffer_Append(job.tree.text, url.text());
    const TAttr attr{AttrId::Href, {}, href.value_or(TTextSpan{})};
    const size_t level = open.depth();
    open.open(href ? TDocTree_NewElement(job.tree, TagId::A, Vocabulary::Html, {&attr, 1})
                   : nullptr);
    open.addLiteralText(found.address);
    // Closes back to the depth noted before the link was opened, so the text that follows lies
    // outside it.
    open.close(level);
}

void AddLine(TParseJob& job, AutoLinkReader& reader, std::string_view line) {
    while (const std::optional<TFoundAddress> found =
               TText_FindAddress(line, TParseJob_GetCharset(job))) {
        reader.open.addLiteralText(found->before);
        AddLink(job, reader.open, *found);
        line = found->after;
    }
    reader.open.addLiteralText(line);
    if (++reader.lineCount % kLinesPerTextNode == 0)
        reader.open.flushText();
}

/// The first `known` bytes of the unfinished line hold no line end.
void AddFinishedLines(TParseJob& job, AutoLinkReader& reader, size_t known) {
    const std::string_view text = reader.unfinishedLine.text();
    size_t start = 0;
    // The search skips the known bytes but the line still starts at 0. With "ab" known and "c\nd"
    // read, it finds the end at 3, adds "abc\n" and leaves "d".
    for (size_t end = text.find('\n', known); end != text.npos; end = text.find('\n', start)) {
        AddLine(job, reader, text.substr(start, end + 1 - start));
        start = end + 1;
    }
    reader.unfinishedLine.erase(0, start);
}

bool Open(TParseJob& job) {
    AutoLinkReader* reader = TMem_New<AutoLinkReader>(job.tree);
    // Stored before the check, so that Close finds the reader even when opening fails later.
    job.reader = reader;
    if (!reader)
        return false;
    for (TagId tag : {TagId::Html, TagId::Body, TagId::Pre})
        reader->open.open(reader->open.imply(tag));
    // PRE drops a line end at its start, which must not be the text's own.
    reader->open.addText("\n");
    return !reader->open.failed();
}

void Step(TParseJob& job) {
    auto& reader = *static_cast<AutoLinkReader*>(job.reader);
    const TimeSlice slice = TParseJob_BeginSlice(job);
    SourceRead read;
    do {
        // Taken before the read, which adds behind these bytes.
        const size_t known = reader.unfinishedLine.size();
        read = TParseJob_ReadSource(job, reader.unfinishedLine, LackingChars::Replaced);
        AddFinishedLines(job, reader, known);
    } while (read == SourceRead::Text && !reader.open.failed() && !slice.isOver());

    const bool failed = read == SourceRead::OutOfMemory || reader.open.failed();
    if (read == SourceRead::Ended || failed) {
        // The last line may have no line end, so what is left is added here.
        AddLine(job, reader, reader.unfinishedLine.text());
        reader.open.close(0);
        job.flags.set(failed ? ParseJobFlag::Failed : ParseJobFlag::Finished);
    }
}

// Also called after a failed Open, when job.reader may be null.
void Close(TParseJob& job) {
    TMem_Delete(static_cast<AutoLinkReader*>(job.reader));
}

}  // namespace

// TParseJob_Write calls `insert` without a test while a job waits for a script, so a job with this
// reader must not be given WaitsForScript.
const TDocReader kAutoLinkDocReader{Open, Step, Close, nullptr};
