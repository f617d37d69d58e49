// An incremental XML parser that checks well-formedness and reports to a handler.
//
// It never reads a DTD or an external entity. The named entities that it knows are HTML's.
#pragma once

#include "markup/scan/scanner.h"

/// Texts are as written, with their references checked but not decoded. A function that answers
/// false (out of memory) ends the parse.
struct TXmlHandler {
    bool (*startElement)(TXmlHandler& self, TagReader& tag, int32_t line);
    bool (*endElement)(TXmlHandler& self);
    /// In a CDATA section '&' is only a character.
    bool (*characters)(TXmlHandler& self, std::string_view text, bool isCData);
};

struct TXmlFault {
    std::string_view message;  ///< a constant; empty when memory ran out
    TextPosition position;
};

struct TXmlParser {
    static constexpr size_t kMaxDepth = 100;

    explicit TXmlParser(TXmlHandler& receiver) : handler(receiver) {
        scanner.dialect = ScanDialect::Xml;
    }

    TXmlHandler& handler;
    TScanner scanner;
    TXmlFault fault;  ///< why the parse failed

    TByteBuffer openNames;  ///< one after the other
    TVector<size_t> nameStarts;
    TByteBuffer text;  ///< the run of character data so far
    TextPosition textPosition;
    bool sawDoctype = false;
    bool sawRoot = false;
};

/// Parses up to `tokenCount` tokens of the scanner's input. Never answers `Script`.
ParseResult TXmlParser_Run(TXmlParser& parser, int tokenCount);
