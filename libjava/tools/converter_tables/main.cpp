// usage: converter_tables OUTPUT.java
// Writes the class library's sun.io.ConverterTables: the Japanese and Windows Latin mappings of
// the byte-to-char and char-to-byte converters, taken from the C library's iconv.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

/// JIS X 0208 and JIS X 0212 are 94 rows of 94 cells; EUC-JP writes row and cell as 0xA1-0xFE.
constexpr int kCells = 94;
constexpr int kEucFirst = 0xA1;
constexpr uint8_t kSingleShift3 = 0x8F;
constexpr char16_t kUnmapped = 0xFFFD;
/// Windows Latin 1 differs from ISO 8859-1 in its upper half only.
constexpr int kUpperHalf = 0x80;
/// A Java string constant holds at most this many bytes of modified UTF-8; each table is split
/// into constants of this many chars.
constexpr size_t kCharsPerConstant = 20000;

iconv_t Open(const char* charset) {
    const iconv_t converter = iconv_open("UCS-2BE", charset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        std::fprintf(stderr, "converter_tables: iconv does not know %s\n", charset);
        std::exit(EXIT_FAILURE);
    }
    return converter;
}

/// The one UTF-16 unit that `bytes` decode to, or kUnmapped.
char16_t DecodeOne(iconv_t converter, std::vector<char> bytes) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    uint8_t unit[2];
    size_t inLeft = bytes.size();
    size_t outLeft = sizeof unit;
    char* in = bytes.data();
    char* out = reinterpret_cast<char*>(unit);
    const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    if (done == static_cast<size_t>(-1) || inLeft != 0 || outLeft != 0)
        return kUnmapped;
    return static_cast<char16_t>(unit[0] << 8 | unit[1]);
}

/// The 94 x 94 cells of a JIS set as EUC-JP encodes it, with an optional leading byte.
std::u16string JisSet(iconv_t euc, bool supplementary) {
    std::u16string cells;
    for (int row = 0; row < kCells; row++) {
        for (int cell = 0; cell < kCells; cell++) {
            std::vector<char> bytes;
            if (supplementary)
                bytes.push_back(static_cast<char>(kSingleShift3));
            bytes.push_back(static_cast<char>(kEucFirst + row));
            bytes.push_back(static_cast<char>(kEucFirst + cell));
            cells += DecodeOne(euc, bytes);
        }
    }
    return cells;
}

/// A char inside a Java string literal. Java reads \\u escapes before anything else, so those
/// of a backslash, a quote and the line ends would end or break the literal: they get their
/// own escapes.
std::string JavaEscape(char16_t c) {
    switch (c) {
    case u'\\': return "\\\\";
    case u'"': return "\\\"";
    case u'\n': return "\\n";
    case u'\r': return "\\r";
    default: break;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
    return escape;
}

void WriteConstant(std::ofstream& out, const std::string& name, const std::u16string& text) {
    size_t parts = (text.size() + kCharsPerConstant - 1) / kCharsPerConstant;
    for (size_t part = 0; part < parts; part++) {
        out << "    private static final String " << name << "_" << part << " =\n        \"";
        const size_t end = std::min(text.size(), (part + 1) * kCharsPerConstant);
        for (size_t i = part * kCharsPerConstant; i < end; i++) {
            out << JavaEscape(text[i]);
            if ((i + 1) % 16 == 0 && i + 1 < end)
                out << "\"\n        + \"";
        }
        out << "\";\n";
    }
    out << "    static final String " << name << " =";
    for (size_t part = 0; part < parts; part++)
        out << (part ? " + " : " ") << name << "_" << part;
    out << (parts ? ";\n\n" : " \"\";\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: converter_tables OUTPUT.java\n");
        return EXIT_FAILURE;
    }
    const iconv_t euc = Open("EUC-JP");
    const std::u16string jis0208 = JisSet(euc, false);
    const std::u16string jis0212 = JisSet(euc, true);
    iconv_close(euc);
    const iconv_t windows = Open("CP1252");
    std::u16string cp1252;
    for (int code = kUpperHalf; code < 2 * kUpperHalf; code++)
        cp1252 += DecodeOne(windows, {static_cast<char>(code)});
    iconv_close(windows);

    // Unicode to JIS, sorted by Unicode: a cell of JIS X 0208 is its index, one of JIS X 0212
    // its index with kSupplementaryBit; where both sets hold a character, JIS X 0208 wins.
    constexpr char16_t kSupplementaryBit = 0x8000;
    std::map<char16_t, char16_t> reverse;
    for (size_t i = jis0212.size(); i-- > 0;) {
        if (jis0212[i] != kUnmapped)
            reverse[jis0212[i]] = static_cast<char16_t>(i | kSupplementaryBit);
    }
    for (size_t i = jis0208.size(); i-- > 0;) {
        if (jis0208[i] != kUnmapped)
            reverse[jis0208[i]] = static_cast<char16_t>(i);
    }
    std::u16string keys;
    std::u16string values;
    for (const auto& [unicode, cell] : reverse) {
        keys += unicode;
        values += cell;
    }

    std::ofstream out(argv[1]);
    out << "package sun.io;\n\n"
           "/** Generated at build time from iconv's mappings; do not edit. */\n"
           "final class ConverterTables {\n"
           "    /** What an unmapped cell or byte holds. */\n"
           "    static final char UNMAPPED = '\\ufffd';\n"
           "    /** Rows and cells of a 94 x 94 set. */\n"
           "    static final int CELLS = 94;\n"
           "    /** Marks a reverse entry of JIS X 0212. */\n"
           "    static final char SUPPLEMENTARY = '\\u8000';\n\n"
           "    private ConverterTables() {\n    }\n\n";
    out << "    /** JIS X 0208 by (row - 1) * 94 + (cell - 1). */\n";
    WriteConstant(out, "JIS0208", jis0208);
    out << "    /** JIS X 0212 by (row - 1) * 94 + (cell - 1). */\n";
    WriteConstant(out, "JIS0212", jis0212);
    out << "    /** Unicode that the JIS sets hold, ascending, and the cell of each. */\n";
    WriteConstant(out, "JIS_KEYS", keys);
    WriteConstant(out, "JIS_CELLS", values);
    out << "    /** Windows Latin 1 from 0x80 to 0xFF. */\n";
    WriteConstant(out, "CP1252_UPPER", cp1252);
    out << "}\n";
    return out ? EXIT_SUCCESS : EXIT_FAILURE;
}
