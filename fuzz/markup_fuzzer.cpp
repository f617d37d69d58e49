// The input's first byte says where to cut the rest, which is read as HTML and as XML, whole and in
// two pieces. The trees and the XML verdicts must not depend on the cut.
#include <cstdlib>
#include <string>

#include "base/strings/bytes.h"
#include "markup/html/html_parser.h"
#include "markup/xml/xml_parser.h"
#include "page/reading/source_input.h"

namespace {

// One more than the largest byte value, so the cut that is scaled by it stays below the size of
// any document that isn't empty.
constexpr size_t kCutScale = 256;

// Appends the node and all below it to `out`, depth first, so that two trees can be compared as
// strings. Text stands in quotes and ends there; any other node gets brackets around its children,
// so nesting shows, and an element puts its name and attributes before them. The recursion goes as
// deep as the tree.
void Describe(const TDocNode& node, const TTextBuffer& text, std::string& out) {
    if (const TTextNode* textNode = node.asText()) {
        out.append("\"").append(text.view(textNode->span)).append("\"");
        return;
    }
    if (const TElementNode* element = node.asElement()) {
        out.append(TElementNode_GetName(*element));
        for (const TAttr& attr : element->attrs())
            out.append(" ")
                .append(TElementNode_GetAttrName(*element, attr))
                .append("=")
                .append(element->valueOf(attr));
    }
    out.append("(");
    for (const TDocNode* child = node.first(); child; child = child->next())
        Describe(*child, text, out);
    out.append(")");
}

/// Feeds the scanner one piece, and tells it when that was the last.
template <typename Parser, typename Run>
ParseResult Feed(Parser& parser, std::string_view piece, bool last, Run run) {
    if (!TScanner_PrepareInput(parser.scanner).append(piece))
        std::abort();
    // Set before the run, since the parser must know whether a token cut off at the end of the
    // piece can still go on.
    parser.scanner.inputEnded = last;
    ParseResult result;
    while ((result = run(parser)) == ParseResult::Paused) {
    }
    return result;
}

std::string ParseHtml(std::string_view first, std::string_view second) {
    TDocTree tree;
    if (!TDocTree_Init(tree))
        std::abort();
    std::string outline;
    {
        THtmlParser parser{tree};
        const auto run = [](THtmlParser& each) { return THtmlParser_Run(each, kTokensPerRun); };
        // The first piece must leave the parser asking for more, even when it is empty; only the
        // piece marked as last may finish it.
        if (Feed(parser, first, false, run) != ParseResult::NeedInput ||
            Feed(parser, second, true, run) != ParseResult::Finished)
            std::abort();
        Describe(*tree.root, tree.text, outline);
    }
    return outline;
}

struct Recorder : TXmlHandler {
    Recorder() : TXmlHandler{Start, End, Characters} {}

    static bool Start(TXmlHandler& self, TagReader& tag, int32_t line) {
        static_cast<Recorder&>(self).events +=
            "<" + std::string{tag.name()} + ":" + std::to_string(line) + ">";
        return true;
    }
    static bool End(TXmlHandler& self) {
        static_cast<Recorder&>(self).events += "</>";
        return true;
    }
    static bool Characters(TXmlHandler& self, std::string_view text, bool isCData) {
        static_cast<Recorder&>(self).events += (isCData ? "[" : "\"") + std::string{text};
        return true;
    }

    std::string events;
};

/// The events, with text that may come in more runs joined, and the verdict.
std::string ParseXml(std::string_view first, std::string_view second) {
    Recorder recorder;
    TXmlParser parser{recorder};
    const auto run = [](TXmlParser& each) { return TXmlParser_Run(each, kTokensPerRun); };
    ParseResult result = Feed(parser, first, false, run);
    // A parser that failed in the first piece gets no second one; its events and fault so far are
    // then compared with those of the whole document.
    if (result == ParseResult::NeedInput)
        result = Feed(parser, second, true, run);
    std::string verdict = recorder.events;
    // Message, line and column all count, so both ways of feeding must fail for the same reason at
    // the same place.
    if (result == ParseResult::Failed)
        verdict += "\nfailed: " + std::string{parser.fault.message} + " at " +
                   std::to_string(parser.fault.position.line) + ":" +
                   std::to_string(parser.fault.position.column);
    return verdict;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view document = AsText({data + 1, size - 1});
    // With 10 bytes of document, a first byte of 128 cuts at 10 * 128 / 256 = 5, and 255 cuts at
    // 9.
    const size_t cut = document.size() * data[0] / kCutScale;
    const std::string_view first = document.substr(0, cut), second = document.substr(cut);

    if (ParseHtml(first, second) != ParseHtml({}, document))
        std::abort();
    if (ParseXml(first, second) != ParseXml({}, document))
        std::abort();
    return 0;
}
