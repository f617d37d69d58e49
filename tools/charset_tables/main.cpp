// usage: charset_tables OUTPUT
// Writes the engine's character tables, taking the mappings from the C library's iconv.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

using CodeMap = std::map<uint16_t, uint16_t>;

// A code is split by this into a page, its high byte, and an entry, its low byte: 0x8140 is entry
// 0x40 of page 0x81.
constexpr int kPageSize = 256;

/// The code point of each code from `first` to `last` that is exactly one character of the charset.
CodeMap Decode(const char* charset, uint16_t first, uint16_t last) {
    const iconv_t converter = iconv_open("UCS-2BE", charset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        std::fprintf(stderr, "charset_tables: iconv does not know %s\n", charset);
        std::exit(EXIT_FAILURE);
    }
    CodeMap map;
    for (int code = first; code <= last; ++code) {
        // High byte first. A code below 256 is passed as the last byte alone, so 0x41 goes in as
        // one byte and 0x8140 as two.
        char bytes[] = {static_cast<char>(code / kPageSize), static_cast<char>(code)};
        uint8_t unit[2];
        size_t inLeft = code < kPageSize ? 1 : 2;
        // There is room for one UCS-2 unit only. Two bytes that are two characters, such as
        // 0x4141, leave input over and so fail the test below, as does a code the charset lacks.
        size_t outLeft = sizeof unit;
        char* in = std::end(bytes) - inLeft;
        char* out = reinterpret_cast<char*>(unit);
        iconv(converter, &in, &inLeft, &out, &outLeft);
        if (inLeft == 0 && outLeft == 0)
            map[code] = unit[0] * kPageSize + unit[1];
    }
    iconv_close(converter);
    return map;
}

/// Adds the reverse of `map`. What is there already stays.
void AddInverse(CodeMap& inverse, const CodeMap& map) {
    for (const auto& [code, codePoint] : map)
        inverse.emplace(codePoint, code);
}

// The first entry for a code point wins, so the order of the steps is the order of preference: the
// two fixed entries, the standard charset, then code page 932.
CodeMap UnicodeToSjis(const CodeMap& standard) {
    CodeMap map{{u'¥', '\\'}, {u'‾', '~'}};
    AddInverse(map, standard);
    // Code page 932: other code points for the standard symbols, row 13, and the last rows.
    AddInverse(map, Decode("CP932", 0x8140, 0x87FC));
    AddInverse(map, Decode("CP932", 0xFA40, 0xFC4B));
    // Erased last, since the merges above could put it in again.
    map.erase(u'−');
    return map;
}

// Keys and values are Shift-JIS codes. A kana with a sound mark gets two half-width codes packed
// in one value: ガ becomes ｶ, 0xB6, and ﾞ, 0xDE, stored as 0xB6DE.
CodeMap SjisToHalfWidth(const CodeMap& toSjis) {
    constexpr std::u16string_view kFull =
        u"　、。，．・：；？！゛゜＾＿ー／～｜‘’”（）［］｛｝「」＋－＝＜＞￥＄％＃＆＊＠"
        u"ヲァィゥェォャュョッアイウエオカキクケコサシスセソタチツテトナニヌネノ"
        u"ハヒフヘホマミムメモヤユヨラリルレロワン";
    constexpr std::u16string_view kHalf =
        u" ､｡,.･:;?!ﾞﾟ^_ｰ/~|`'\"()[]{}｢｣+-=<>\\$%#&*@"
        u"ｦｧｨｩｪｫｬｭｮｯｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉ"
        u"ﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ";
    // Characters are paired by their index, so one missing from either string would shift each
    // pair after it.
    static_assert(kFull.size() == kHalf.size());
    // ASCII stands for itself, as the decoded range starts at 0x80. A character that has no code
    // throws here and stops the tool.
    const auto sjis = [&](char16_t c) { return c <= u'~' ? uint16_t{c} : toSjis.at(c); };

    CodeMap map;
    for (size_t i = 0; i < kFull.size(); ++i)
        map[sjis(kFull[i])] = sjis(kHalf[i]);
    // The full-width forms keep the order of ASCII: 'A' is 0x41 - 0x30 + 0xFF10 = 0xFF21. The
    // punctuation between the digits and letters is skipped.
    for (char16_t c = u'0'; c <= u'z'; ++c) {
        if (std::isalnum(c))
            map[sjis(c - u'0' + u'０')] = c;
    }
    // Looks the bases up in `map`, so the plain kana must be in it already.
    const auto addMarked = [&](std::u16string_view marked, std::u16string_view bases,
                               char16_t mark) {
        for (size_t i = 0; i < marked.size(); ++i)
            map[sjis(marked[i])] = map.at(sjis(bases[i])) * kPageSize + sjis(mark);
    };
    addMarked(u"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ",
              u"カキクケコサシスセソタチツテトハヒフヘホウ", u'ﾞ');
    addMarked(u"パピプペポ", u"ハヒフヘホ", u'ﾟ');
    return map;
}

// Writes a table of two levels: 256 page numbers, then the pages. Page 0 is the empty one that all
// unused high bytes share, and an entry of 0 means no mapping.
void Write(std::ostream& out, const char* name, const CodeMap& map) {
    std::map<int, int> pageOf;
    for (const auto& entry : map)
        pageOf.emplace(entry.first / kPageSize, pageOf.size() + 1);

    out << "constexpr CodeMap<" << pageOf.size() + 1 << "> " << name << "{{";
    for (int high = 0; high < kPageSize; ++high)
        out << (pageOf.contains(high) ? pageOf.at(high) : 0) << ',';
    out << "}, {{},\n";
    // The numbers were given in ascending order of the high byte, which is the order of this loop,
    // so each page lands at its own number.
    for (const auto& page : pageOf) {
        out << '{';
        for (int low = 0; low < kPageSize; ++low) {
            const auto entry = map.find(page.first * kPageSize + low);
            out << (entry != map.end() ? entry->second : 0) << ',';
        }
        out << "},\n";
    }
    out << "}};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: charset_tables OUTPUT\n", stderr);
        return EXIT_FAILURE;
    }
    const CodeMap fromSjis = Decode("SHIFT_JIS", 0x80, 0xEAFC);
    const CodeMap toSjis = UnicodeToSjis(fromSjis);
    const CodeMap fromWindows = Decode("WINDOWS-1252", 0x80, 0xFF);
    CodeMap toWindows;
    AddInverse(toWindows, fromWindows);

    std::ofstream out{argv[1]};
    Write(out, "kSjisToUnicode", fromSjis);
    Write(out, "kUnicodeToSjis", toSjis);
    Write(out, "kSjisToHalfWidth", SjisToHalfWidth(toSjis));
    Write(out, "kWindows1252ToUnicode", fromWindows);
    Write(out, "kUnicodeToWindows1252", toWindows);
    // A file that could not be opened or written leaves the stream failed, so this one check
    // covers every table.
    return out.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
}
