// The @import rules that open a style sheet (CSS 2, 6.3).
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"
#include "base/flags.h"
#include "style/css_parser.h"
#include "style/parse/css_tokenizer.h"

enum class CssImportStep : uint8_t { Found, Done, OutOfMemory };

/// Reads a sheet's imports in their order. They stand before every other rule but @charset: an
/// @import after a rule or inside @media is none. One whose address does not end as it should is
/// skipped, and so is an "@import" that a quote follows at once.
class CssImportReader {
public:
    CssImportReader(std::string_view sheet, Charset charset) : tokens_(sheet, charset) {}

    /// Puts the next import's address, without its escapes, into `address`, and its media.
    CssImportStep next(TByteBuffer& address, Flags<CssMedia>& media);

private:
    void skipStatement();

    CssTokenizer tokens_;
};
