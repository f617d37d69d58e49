/*
 * Reads a WML deck as XML in time slices, through the Open, Step and Close entries of
 * kWmlDocReader. The DeckReader in job.reader holds the parser's state and the tree between
 * slices. TWmlReader_GetDeck hands out the deck only once complete is set, so a half-read or
 * failed one is not returned.
 */
#include "markup/xml/wml_deck_tree.h"
#include "page/frame_calls.h"
#include "page/reading/source_input.h"
#include "page/wml/wml_document.h"

namespace {

struct DeckReader : TReaderState, TWmlDeckTree {
    bool complete = false;
};

void TXmlDocBuilder_FatalError(TParseJob& job, const TXmlFault& fault) {
    job.flags.set(ParseJobFlag::Failed);
    // A deck that the user has cut short is not at fault.
    if (fault.message.empty() || job.flags.has(ParseJobFlag::InputEnded))
        return;
    TPage_FrameCalls().reportXmlError(*job.frame, fault.message, fault.position.line,
                                      fault.position.column, job.sourceUrl.get());
}

bool Open(TParseJob& job) {
    DeckReader* reader = TMem_New<DeckReader>();
    // Stored before the tree is set up, so that Close can find the reader even if TDocTree_Init
    // fails.
    job.reader = reader;
    return reader && TDocTree_Init(reader->deck);
}

void Step(TParseJob& job) {
    auto& reader = *static_cast<DeckReader*>(job.reader);
    TScanner& scanner = reader.parser.scanner;
    const TimeSlice slice = TParseJob_BeginSlice(job);
    // The slice is tested last, so each call makes at least one run. A return without a flag set
    // leaves the rest to a later call.
    do {
        const ParseResult result = TXmlParser_Run(reader.parser, kTokensPerRun);
        if (result == ParseResult::Failed)
            return TXmlDocBuilder_FatalError(job, reader.parser.fault);
        if (result == ParseResult::Finished) {
            reader.complete = true;
            return job.flags.set(ParseJobFlag::Finished);
        }
        if (result == ParseResult::NeedInput && !TParseJob_FeedScanner(job, scanner))
            return;
    } while (!slice.isOver());
}

void Close(TParseJob& job) {
    TMem_Delete(static_cast<DeckReader*>(job.reader));
}

}  // namespace

const TDocReader kWmlDocReader{Open, Step, Close, nullptr};

// The result points into the reader's tree, so it must not be used after Close.
const TElementNode* TWmlReader_GetDeck(const TParseJob& job) {
    const auto* reader = static_cast<const DeckReader*>(job.reader);
    return reader && reader->complete ? TDocNode_FindChild(*reader->deck.root, TagId::Wml)
                                      : nullptr;
}
