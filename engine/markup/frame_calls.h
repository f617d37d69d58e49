// What markup asks of the frame whose text it decodes. The frame lies above markup, so the engine
// lends these calls as it starts; until then (and in programs without an engine) nothing is asked,
// and characters that a charset lacks are spelt in ASCII.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/charset/charset.h"

struct TFrame;
struct TUrlSchemeTable;

struct TMarkupFrameCalls {
    /// The host's spelling of a character that the charset lacks; empty when it has none.
    std::string_view (*mapSpecialChar)(const TFrame&, uint32_t code, Charset);
    /// The engine's URL schemes and the charset of the document's URLs, for resolving attributes.
    TUrlSchemeTable& (*schemes)(const TFrame&);
    Charset (*documentCharset)(const TFrame&);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TMarkup_LendFrameCalls(const TMarkupFrameCalls& calls);
/// Null until the engine has lent them.
const TMarkupFrameCalls* TMarkup_GetFrameCalls();
