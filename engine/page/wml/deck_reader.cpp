#include "markup/scan/references.h"
#include "markup/scan/tag_attributes.h"
#include "markup/xml/xml_parser.h"
#include "page/frame_calls.h"
#include "page/reading/source_input.h"
#include "page/wml/wml_document.h"

namespace {

struct DeckReader : TReaderState, TXmlHandler {
    DeckReader() : TXmlHandler{StartElement, EndElement, Characters}, parser(*this) {}

    bool append(TDocNode* node) {
        if (node)
            TNodePool_Append(deck.pool, deck.position, node);
        return node != nullptr;
    }

    static bool StartElement(TXmlHandler& handler, TagReader& tag, int32_t line) {
        auto& self = static_cast<DeckReader&>(handler);
        const TTagInfo* info = TWml_LookupTag(tag.name());
        TElementNode* element = TDocTree_NewElementForTag(
            self.deck, info ? *info : TTag_GetInfo(TagId::Unknown), Vocabulary::Wml, tag, nullptr);
        if (!self.append(element))
            return false;
        element->line = line;
        self.deck.position = element;
        return true;
    }

    static bool EndElement(TXmlHandler& handler) {
        TDocTree& deck = static_cast<DeckReader&>(handler).deck;
        deck.position = deck.position->up();
        return true;
    }

    static bool Characters(TXmlHandler& handler, std::string_view text, bool isCData) {
        auto& self = static_cast<DeckReader&>(handler);
        TByteBuffer escaped;
        if (isCData && !TText_AppendEscaped(escaped, text))
            return false;
        return self.append(TDocTree_NewText(self.deck, isCData ? escaped.text() : text));
    }

    TDocTree deck;  ///< its position is the open element
    TXmlParser parser;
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
    job.reader = reader;
    return reader && TDocTree_Init(reader->deck);
}

void Step(TParseJob& job) {
    auto& reader = *static_cast<DeckReader*>(job.reader);
    TScanner& scanner = reader.parser.scanner;
    const TimeSlice slice = TParseJob_BeginSlice(job);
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

const TElementNode* TWmlReader_GetDeck(const TParseJob& job) {
    const auto* reader = static_cast<const DeckReader*>(job.reader);
    return reader && reader->complete ? TDocNode_FindChild(*reader->deck.root, TagId::Wml)
                                      : nullptr;
}
