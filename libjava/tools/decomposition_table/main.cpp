// usage: decomposition_table UnicodeData.txt OUTPUT.java
// Writes the class library's java.text.DecompositionTable: the canonical decompositions of the
// precomposed letters of Latin-1, Latin Extended-A and the kana, from the Unicode character
// database. Each of those is a base letter and one combining mark, so the table is a string of
// triples (the precomposed character, its base, its mark), ascending by the first, which
// java.text searches by halves.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The blocks whose decompositions the collators apply, first and last code point of each.
struct Block {
    long first;
    long last;
};
constexpr Block kBlocks[] = {
    {0x00A0, 0x00FF},  // Latin-1 Supplement
    {0x0100, 0x017F},  // Latin Extended-A
    {0x3040, 0x309F},  // Hiragana
    {0x30A0, 0x30FF},  // Katakana
};

/// The fields of a line of UnicodeData.txt that the table needs.
constexpr int kDecompositionField = 5;
/// A compatibility decomposition starts with its tag, as in "<compat> 0020 0308".
constexpr char kTagStart = '<';
/// A base and a mark.
constexpr size_t kParts = 2;
constexpr long kLastBmpCharacter = 0xFFFF;
constexpr int kTriplesPerLine = 4;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "decomposition_table: %s\n", why.c_str());
    std::exit(EXIT_FAILURE);
}

bool InKeptBlock(long code) {
    for (const Block& block : kBlocks) {
        if (code >= block.first && code <= block.last)
            return true;
    }
    return false;
}

long ParseHex(const std::string& text, const std::string& line) {
    size_t used = 0;
    long code = -1;
    try {
        code = std::stol(text, &used, 16);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || code < 0)
        Fail("a code that is no hexadecimal number: " + line);
    return code;
}

/// The precomposed character and its parts, each a 16-bit code.
using Triple = std::vector<long>;

/// Every canonical decomposition of the kept blocks, in the file's order. The file lists code
/// points ascending; a line out of order would break the search by halves, so it is refused.
std::vector<Triple> ReadTriples(const char* path) {
    std::ifstream in(path);
    if (!in)
        Fail(std::string("cannot read ") + path);
    std::vector<Triple> triples;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ';');)
            fields.push_back(field);
        if (fields.size() <= kDecompositionField)
            Fail("a line without a decomposition field: " + line);
        const long code = ParseHex(fields[0], line);
        const std::string& decomposition = fields[kDecompositionField];
        if (!InKeptBlock(code) || decomposition.empty() || decomposition[0] == kTagStart)
            continue;
        Triple triple{code};
        std::istringstream parts(decomposition);
        for (std::string part; parts >> part;) {
            const long partCode = ParseHex(part, line);
            if (partCode > kLastBmpCharacter)
                Fail("a part outside the 16-bit characters: " + line);
            triple.push_back(partCode);
        }
        if (triple.size() != 1 + kParts)
            Fail("a decomposition that is not a base and one mark: " + line);
        if (!triples.empty() && triples.back()[0] >= code)
            Fail("a line out of order: " + line);
        triples.push_back(triple);
    }
    if (triples.empty())
        Fail(std::string("no canonical decompositions in ") + path);
    return triples;
}

void Write(const std::vector<Triple>& triples, const char* path) {
    std::ofstream out(path);
    out << "package java.text;\n\n"
           "/** Generated at build time from the Unicode character database; do not edit. */\n"
           "final class DecompositionTable {\n"
           "    private DecompositionTable() {\n    }\n\n"
           "    /** Chars of one entry of TRIPLES. */\n"
           "    static final int TRIPLE = 3;\n\n"
           "    /** The precomposed character, its base and its combining mark, by character. */\n"
           "    static final String TRIPLES =\n        \"";
    for (size_t i = 0; i < triples.size(); i++) {
        if (i > 0 && i % kTriplesPerLine == 0)
            out << "\"\n        + \"";
        for (long code : triples[i]) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04lx", code);
            out << escape;
        }
    }
    out << "\";\n}\n";
    out.close();
    // A half-written table would look up to date to the next build.
    if (!out) {
        std::remove(path);
        Fail(std::string("cannot write ") + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        Fail("usage: decomposition_table UnicodeData.txt OUTPUT.java");
    Write(ReadTriples(argv[1]), argv[2]);
    return EXIT_SUCCESS;
}
