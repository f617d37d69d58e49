#include "markup/scan/references.h"

#include <algorithm>

#include "base/strings/keyword_table.h"

namespace {

struct Entity {
    std::string_view name;
    char32_t codePoint;
    std::string_view inAscii;
};

// The entities of HTML 4.01 and XML's "apos", in the order of their code points.
// clang-format off
constexpr Entity kEntities[] = {
    {"quot", 0x22, "\""}, {"amp", 0x26, "&"}, {"apos", 0x27, "'"}, {"lt", 0x3C, "<"},
    {"gt", 0x3E, ">"}, {"nbsp", 0xA0, " "}, {"iexcl", 0xA1, "!"}, {"cent", 0xA2, "c"},
    {"pound", 0xA3, "GBP"}, {"curren", 0xA4, "*"}, {"yen", 0xA5, "JPY"}, {"brvbar", 0xA6, "|"},
    {"sect", 0xA7, "S"}, {"uml", 0xA8, "\""}, {"copy", 0xA9, "(c)"}, {"ordf", 0xAA, "a"},
    {"laquo", 0xAB, "<<"}, {"not", 0xAC, "-"}, {"shy", 0xAD, ""}, {"reg", 0xAE, "(R)"},
    {"macr", 0xAF, "-"}, {"deg", 0xB0, "o"}, {"plusmn", 0xB1, "+/-"}, {"sup2", 0xB2, "2"},
    {"sup3", 0xB3, "3"}, {"acute", 0xB4, "'"}, {"micro", 0xB5, "u"}, {"para", 0xB6, "P"},
    {"middot", 0xB7, "."}, {"cedil", 0xB8, ","}, {"sup1", 0xB9, "1"}, {"ordm", 0xBA, "o"},
    {"raquo", 0xBB, ">>"}, {"frac14", 0xBC, "1/4"}, {"frac12", 0xBD, "1/2"},
    {"frac34", 0xBE, "3/4"}, {"iquest", 0xBF, "?"}, {"Agrave", 0xC0, "A"}, {"Aacute", 0xC1, "A"},
    {"Acirc", 0xC2, "A"}, {"Atilde", 0xC3, "A"}, {"Auml", 0xC4, "A"}, {"Aring", 0xC5, "A"},
    {"AElig", 0xC6, "AE"}, {"Ccedil", 0xC7, "C"}, {"Egrave", 0xC8, "E"}, {"Eacute", 0xC9, "E"},
    {"Ecirc", 0xCA, "E"}, {"Euml", 0xCB, "E"}, {"Igrave", 0xCC, "I"}, {"Iacute", 0xCD, "I"},
    {"Icirc", 0xCE, "I"}, {"Iuml", 0xCF, "I"}, {"ETH", 0xD0, "D"}, {"Ntilde", 0xD1, "N"},
    {"Ograve", 0xD2, "O"}, {"Oacute", 0xD3, "O"}, {"Ocirc", 0xD4, "O"}, {"Otilde", 0xD5, "O"},
    {"Ouml", 0xD6, "O"}, {"times", 0xD7, "x"}, {"Oslash", 0xD8, "O"}, {"Ugrave", 0xD9, "U"},
    {"Uacute", 0xDA, "U"}, {"Ucirc", 0xDB, "U"}, {"Uuml", 0xDC, "U"}, {"Yacute", 0xDD, "Y"},
    {"THORN", 0xDE, "Th"}, {"szlig", 0xDF, "ss"}, {"agrave", 0xE0, "a"}, {"aacute", 0xE1, "a"},
    {"acirc", 0xE2, "a"}, {"atilde", 0xE3, "a"}, {"auml", 0xE4, "a"}, {"aring", 0xE5, "a"},
    {"aelig", 0xE6, "ae"}, {"ccedil", 0xE7, "c"}, {"egrave", 0xE8, "e"}, {"eacute", 0xE9, "e"},
    {"ecirc", 0xEA, "e"}, {"euml", 0xEB, "e"}, {"igrave", 0xEC, "i"}, {"iacute", 0xED, "i"},
    {"icirc", 0xEE, "i"}, {"iuml", 0xEF, "i"}, {"eth", 0xF0, "d"}, {"ntilde", 0xF1, "n"},
    {"ograve", 0xF2, "o"}, {"oacute", 0xF3, "o"}, {"ocirc", 0xF4, "o"}, {"otilde", 0xF5, "o"},
    {"ouml", 0xF6, "o"}, {"divide", 0xF7, "/"}, {"oslash", 0xF8, "o"}, {"ugrave", 0xF9, "u"},
    {"uacute", 0xFA, "u"}, {"ucirc", 0xFB, "u"}, {"uuml", 0xFC, "u"}, {"yacute", 0xFD, "y"},
    {"thorn", 0xFE, "th"}, {"yuml", 0xFF, "y"}, {"OElig", 0x152, "OE"}, {"oelig", 0x153, "oe"},
    {"Scaron", 0x160, "S"}, {"scaron", 0x161, "s"}, {"Yuml", 0x178, "Y"}, {"fnof", 0x192, "f"},
    {"circ", 0x2C6, "^"}, {"tilde", 0x2DC, "~"}, {"Alpha", 0x391, "Alpha"}, {"Beta", 0x392, "Beta"},
    {"Gamma", 0x393, "Gamma"}, {"Delta", 0x394, "Delta"}, {"Epsilon", 0x395, "Epsilon"},
    {"Zeta", 0x396, "Zeta"}, {"Eta", 0x397, "Eta"}, {"Theta", 0x398, "Theta"},
    {"Iota", 0x399, "Iota"}, {"Kappa", 0x39A, "Kappa"}, {"Lambda", 0x39B, "Lambda"},
    {"Mu", 0x39C, "Mu"}, {"Nu", 0x39D, "Nu"}, {"Xi", 0x39E, "Xi"}, {"Omicron", 0x39F, "Omicron"},
    {"Pi", 0x3A0, "Pi"}, {"Rho", 0x3A1, "Rho"}, {"Sigma", 0x3A3, "Sigma"}, {"Tau", 0x3A4, "Tau"},
    {"Upsilon", 0x3A5, "Upsilon"}, {"Phi", 0x3A6, "Phi"}, {"Chi", 0x3A7, "Chi"},
    {"Psi", 0x3A8, "Psi"}, {"Omega", 0x3A9, "Omega"}, {"alpha", 0x3B1, "alpha"},
    {"beta", 0x3B2, "beta"}, {"gamma", 0x3B3, "gamma"}, {"delta", 0x3B4, "delta"},
    {"epsilon", 0x3B5, "epsilon"}, {"zeta", 0x3B6, "zeta"}, {"eta", 0x3B7, "eta"},
    {"theta", 0x3B8, "theta"}, {"iota", 0x3B9, "iota"}, {"kappa", 0x3BA, "kappa"},
    {"lambda", 0x3BB, "lambda"}, {"mu", 0x3BC, "mu"}, {"nu", 0x3BD, "nu"}, {"xi", 0x3BE, "xi"},
    {"omicron", 0x3BF, "omicron"}, {"pi", 0x3C0, "pi"}, {"rho", 0x3C1, "rho"},
    {"sigmaf", 0x3C2, "sigmaf"}, {"sigma", 0x3C3, "sigma"}, {"tau", 0x3C4, "tau"},
    {"upsilon", 0x3C5, "upsilon"}, {"phi", 0x3C6, "phi"}, {"chi", 0x3C7, "chi"},
    {"psi", 0x3C8, "psi"}, {"omega", 0x3C9, "omega"}, {"thetasym", 0x3D1, "thetasym"},
    {"upsih", 0x3D2, "upsih"}, {"piv", 0x3D6, "piv"}, {"ensp", 0x2002, " "}, {"emsp", 0x2003, " "},
    {"thinsp", 0x2009, " "}, {"zwnj", 0x200C, ""}, {"zwj", 0x200D, ""}, {"lrm", 0x200E, ""},
    {"rlm", 0x200F, ""}, {"ndash", 0x2013, "-"}, {"mdash", 0x2014, "--"}, {"lsquo", 0x2018, "'"},
    {"rsquo", 0x2019, "'"}, {"sbquo", 0x201A, ","}, {"ldquo", 0x201C, "\""},
    {"rdquo", 0x201D, "\""}, {"bdquo", 0x201E, "\""}, {"dagger", 0x2020, "+"},
    {"Dagger", 0x2021, "++"}, {"bull", 0x2022, "*"}, {"hellip", 0x2026, "..."},
    {"permil", 0x2030, "o/oo"}, {"prime", 0x2032, "'"}, {"Prime", 0x2033, "''"},
    {"lsaquo", 0x2039, "<"}, {"rsaquo", 0x203A, ">"}, {"oline", 0x203E, "-"},
    {"frasl", 0x2044, "/"}, {"euro", 0x20AC, "EUR"}, {"image", 0x2111, "image"},
    {"weierp", 0x2118, "weierp"}, {"real", 0x211C, "real"}, {"trade", 0x2122, "(TM)"},
    {"alefsym", 0x2135, "alefsym"}, {"larr", 0x2190, "<-"}, {"uarr", 0x2191, "^"},
    {"rarr", 0x2192, "->"}, {"darr", 0x2193, "v"}, {"harr", 0x2194, "<->"},
    {"crarr", 0x21B5, "crarr"}, {"lArr", 0x21D0, "<="}, {"uArr", 0x21D1, "^"},
    {"rArr", 0x21D2, "=>"}, {"dArr", 0x21D3, "v"}, {"hArr", 0x21D4, "<=>"},
    {"forall", 0x2200, "forall"}, {"part", 0x2202, "part"}, {"exist", 0x2203, "exist"},
    {"empty", 0x2205, "empty"}, {"nabla", 0x2207, "nabla"}, {"isin", 0x2208, "isin"},
    {"notin", 0x2209, "notin"}, {"ni", 0x220B, "ni"}, {"prod", 0x220F, "prod"},
    {"sum", 0x2211, "sum"}, {"minus", 0x2212, "-"}, {"lowast", 0x2217, "*"},
    {"radic", 0x221A, "radic"}, {"prop", 0x221D, "prop"}, {"infin", 0x221E, "infin"},
    {"ang", 0x2220, "ang"}, {"and", 0x2227, "and"}, {"or", 0x2228, "or"}, {"cap", 0x2229, "cap"},
    {"cup", 0x222A, "cup"}, {"int", 0x222B, "int"}, {"there4", 0x2234, "there4"},
    {"sim", 0x223C, "~"}, {"cong", 0x2245, "~="}, {"asymp", 0x2248, "~"}, {"ne", 0x2260, "!="},
    {"equiv", 0x2261, "=="}, {"le", 0x2264, "<="}, {"ge", 0x2265, ">="}, {"sub", 0x2282, "sub"},
    {"sup", 0x2283, "sup"}, {"nsub", 0x2284, "nsub"}, {"sube", 0x2286, "sube"},
    {"supe", 0x2287, "supe"}, {"oplus", 0x2295, "(+)"}, {"otimes", 0x2297, "(x)"},
    {"perp", 0x22A5, "perp"}, {"sdot", 0x22C5, "."}, {"lceil", 0x2308, "["}, {"rceil", 0x2309, "]"},
    {"lfloor", 0x230A, "["}, {"rfloor", 0x230B, "]"}, {"lang", 0x2329, "<"}, {"rang", 0x232A, ">"},
    {"loz", 0x25CA, "<>"}, {"spades", 0x2660, "spades"}, {"clubs", 0x2663, "clubs"},
    {"hearts", 0x2665, "hearts"}, {"diams", 0x2666, "diams"},
};
// clang-format on

constexpr TStrHash kEntitiesByName{kEntities};
constexpr size_t kLongestName = std::string_view{"thetasym"}.size();
constexpr char32_t kLastLatin1 = 0xFF;

/// Characters without an entity that take no room, or only a blank's.
constexpr struct {
    char32_t first, last;
    std::string_view inAscii;
} kInvisibles[] = {
    {0x0300, 0x036F, ""},   // combining marks
    {0x2000, 0x200A, " "},  // spaces of set widths
    {0x200B, 0x200F, ""},   // zero-width characters
    {0x202F, 0x202F, " "},  // narrow no-break space
    {0x3000, 0x3000, " "},  // ideographic space
    {0xFE00, 0xFE0F, ""},   // variation selectors
    {0xFEFF, 0xFEFF, ""},   // byte-order mark
};

TCharReference Finish(std::string_view text, size_t end, char32_t codePoint) {
    const bool terminated = text.substr(end).starts_with(';');
    return {codePoint, end + (terminated ? 1 : 0), terminated};
}

std::optional<TCharReference> ParseNumeric(std::string_view text) {
    const bool hex = TStr_StartsWithNoCase(text, "&#x");
    const int base = hex ? kHex : kDecimal;
    const size_t firstDigit = std::string_view{hex ? "&#x" : "&#"}.size();

    char32_t value = 0;
    size_t end = firstDigit;
    for (; end < text.size(); ++end) {
        const int digit = TChar_DigitValue(text[end]);
        if (digit < 0 || digit >= base)
            break;
        value = std::min<char32_t>(value * base + digit, kLastCodePoint + 1);
    }
    return end > firstDigit ? std::optional{Finish(text, end, value)} : std::nullopt;
}

// Browsers take the Latin-1 entities without their ';', in text even at the front of a word.
std::optional<TCharReference> ParseNamed(std::string_view text, ReferenceContext context) {
    size_t wordEnd = 1;
    while (wordEnd < text.size() && wordEnd <= kLongestName + 1 && TChar_IsAlnum(text[wordEnd]))
        ++wordEnd;

    for (size_t end = wordEnd; end > 1; --end) {
        if (const Entity* entity = TStrHash_FindExact(kEntitiesByName, text.substr(1, end - 1))) {
            const TCharReference reference = Finish(text, end, entity->codePoint);
            const bool isQueryField =
                context == ReferenceContext::Attribute && text.substr(end).starts_with('=');
            if (reference.terminated || (entity->codePoint <= kLastLatin1 && !isQueryField))
                return reference;
        }
        if (context == ReferenceContext::Attribute)
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TCharReference> TCharReference_Parse(std::string_view text,
                                                   ReferenceContext context) {
    return text.starts_with("&#") ? ParseNumeric(text) : ParseNamed(text, context);
}

std::optional<TFoundReference> TCharReference_Find(std::string_view text,
                                                   ReferenceContext context) {
    for (size_t at = text.find('&'); at != text.npos; at = text.find('&', at + 1)) {
        if (const std::optional<TCharReference> reference =
                TCharReference_Parse(text.substr(at), context))
            return TFoundReference{text.substr(0, at), reference->codePoint,
                                   text.substr(at + reference->length)};
    }
    return std::nullopt;
}

bool TText_AppendEscaped(TByteBuffer& out, std::string_view text) {
    for (size_t at; (at = text.find('&')) != text.npos; text.remove_prefix(at + 1)) {
        if (!out.append(text.substr(0, at)) || !out.append("&amp;"))
            return false;
    }
    return out.append(text);
}

std::string_view TChar_SpellInAscii(char32_t codePoint) {
    const Entity* entity =
        std::partition_point(std::begin(kEntities), std::end(kEntities),
                             [&](const Entity& each) { return each.codePoint < codePoint; });
    if (entity != std::end(kEntities) && entity->codePoint == codePoint)
        return entity->inAscii;
    for (const auto& range : kInvisibles) {
        if (codePoint >= range.first && codePoint <= range.last)
            return range.inAscii;
    }
    return "?";
}
