// usage: character_tables UnicodeData.txt DerivedAge.txt OUTPUT
// Writes java.lang.Character's property tables from the Unicode character database, keeping only
// the code points that Unicode 2.1 had assigned (their age is 2.1 or less), so that the class
// library answers as a Java of that Unicode version does.
//
// Three two-stage tables; identical blocks are stored once:
// - attributes: by high byte a block, by low byte a byte holding the general category (bits 0-4,
//   numbered as java.lang.Character numbers them), "has a lowercase mapping" (bit 5), "has an
//   uppercase mapping" (bit 6) and the high byte of the case delta (bit 7: 0xFF, else 0x00);
// - case deltas: by high byte a block, by low byte the low byte of the case delta;
// - numeric values: by the top 12 bits a block of 16 signed values, -1 for none and -2 for a
//   value that is not a non-negative integer.
// A few characters map to a case more than a byte and a sign away (the Ohm and Kelvin signs, some
// Greek with prosgegrammeni): they keep their attribute bits and are listed with both mappings in
// a sorted table of wide mappings, which the natives search first.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCharacters = 0x10000;
constexpr int kBlockBytes = 256;
constexpr int kNumericBlockValues = 16;
constexpr int kNumericBlocks = kCharacters / kNumericBlockValues;

constexpr uint8_t kHasLowercase = 0x20;
constexpr uint8_t kHasUppercase = 0x40;
constexpr uint8_t kNegativeDelta = 0x80;
constexpr uint8_t kCategoryMask = 0x1F;

constexpr int16_t kNoNumericValue = -1;
constexpr int16_t kFractionValue = -2;

// The newest version whose code points are kept, as major * 100 + minor.
constexpr int kKeptAge = 201;

/// java.lang.Character's numbers of the general categories. Unicode 2.1 knew no initial and final
/// quotes: those were opening and closing punctuation then.
int JavaCategory(const std::string& category) {
    static const std::map<std::string, int> kCategories = {
        {"Lu", 1},  {"Ll", 2},  {"Lt", 3},  {"Lm", 4},  {"Lo", 5},  {"Mn", 6},
        {"Me", 7},  {"Mc", 8},  {"Nd", 9},  {"Nl", 10}, {"No", 11}, {"Zs", 12},
        {"Zl", 13}, {"Zp", 14}, {"Cc", 15}, {"Cf", 16}, {"Co", 18}, {"Cs", 19},
        {"Pd", 20}, {"Ps", 21}, {"Pe", 22}, {"Pc", 23}, {"Po", 24}, {"Sm", 25},
        {"Sc", 26}, {"Sk", 27}, {"So", 28}, {"Pi", 21}, {"Pf", 22},
    };
    const auto found = kCategories.find(category);
    return found == kCategories.end() ? 0 : found->second;
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "character_tables: %s\n", why.c_str());
    std::exit(EXIT_FAILURE);
}

struct Character {
    int category = 0;
    long lower = -1;
    long upper = -1;
    int16_t numeric = kNoNumericValue;
};

/// Which code points below 0x10000 were assigned by Unicode 2.1.
std::vector<bool> ReadKeptAges(const char* path) {
    std::ifstream in(path);
    if (!in)
        Fail(std::string("cannot read ") + path);
    std::vector<bool> kept(kCharacters, false);
    std::string line;
    while (std::getline(in, line)) {
        const size_t semicolon = line.find(';');
        if (line.empty() || line[0] == '#' || semicolon == std::string::npos)
            continue;
        const std::string range = line.substr(0, semicolon);
        int major = 0, minor = 0;
        if (std::sscanf(line.c_str() + semicolon + 1, " %d.%d", &major, &minor) != 2)
            Fail("an age line without a version: " + line);
        if (major * 100 + minor > kKeptAge)
            continue;
        const size_t dots = range.find("..");
        const long first = std::stol(range, nullptr, 16);
        const long last =
            dots == std::string::npos ? first : std::stol(range.substr(dots + 2), nullptr, 16);
        for (long c = first; c <= last && c < kCharacters; ++c)
            kept[c] = true;
    }
    return kept;
}

int16_t NumericValue(const std::string& text) {
    if (text.empty())
        return kNoNumericValue;
    if (text.find('/') != std::string::npos || text[0] == '-')
        return kFractionValue;
    const long value = std::stol(text);
    return value > INT16_MAX ? kFractionValue : static_cast<int16_t>(value);
}

std::vector<Character> ReadCharacters(const char* path, const std::vector<bool>& kept) {
    std::ifstream in(path);
    if (!in)
        Fail(std::string("cannot read ") + path);
    std::vector<Character> characters(kCharacters);
    long rangeStart = -1;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ';');)
            fields.push_back(field);
        if (fields.size() < 14)
            fields.resize(14);
        const long value = std::stol(fields[0], nullptr, 16);
        if (value >= kCharacters)
            break;
        if (fields[1].ends_with(", First>")) {
            rangeStart = value;
            continue;
        }
        const long first = fields[1].ends_with(", Last>") && rangeStart >= 0 ? rangeStart : value;
        rangeStart = -1;
        Character character;
        character.category = JavaCategory(fields[2]);
        character.numeric = NumericValue(fields[8]);
        if (!fields[12].empty())
            character.upper = std::stol(fields[12], nullptr, 16);
        if (!fields[13].empty())
            character.lower = std::stol(fields[13], nullptr, 16);
        for (long c = first; c <= value; ++c) {
            if (kept[c])
                characters[c] = character;
        }
    }
    // A mapping that later versions gave to a character of their own is not one of 2.1's.
    for (Character& character : characters) {
        if (character.upper >= 0 && (character.upper >= kCharacters || !kept[character.upper]))
            character.upper = -1;
        if (character.lower >= 0 && (character.lower >= kCharacters || !kept[character.lower]))
            character.lower = -1;
    }
    return characters;
}

template <typename Block>
struct TwoStage {
    std::vector<uint8_t> index;
    std::vector<Block> blocks;
    std::map<Block, size_t> known;

    void Add(const Block& block) {
        const auto [place, added] = known.emplace(block, blocks.size());
        if (added)
            blocks.push_back(block);
        if (place->second > UINT8_MAX)
            Fail("more blocks than a byte can index");
        index.push_back(static_cast<uint8_t>(place->second));
    }
};

using ByteBlock = std::array<uint8_t, kBlockBytes>;
using NumericBlock = std::array<int16_t, kNumericBlockValues>;

struct WideMapping {
    int character;
    long lower;
    long upper;
};

struct Tables {
    std::vector<WideMapping> wide;
    TwoStage<ByteBlock> attributes;
    TwoStage<ByteBlock> deltas;
    TwoStage<NumericBlock> numeric;
};

Tables Pack(const std::vector<Character>& characters) {
    Tables tables;
    for (int high = 0; high < kCharacters / kBlockBytes; ++high) {
        ByteBlock attributes{}, deltas{};
        for (int low = 0; low < kBlockBytes; ++low) {
            const int c = high * kBlockBytes + low;
            const Character& character = characters[c];
            uint8_t attribute = static_cast<uint8_t>(character.category) & kCategoryMask;
            const long target = character.lower >= 0 ? character.lower : character.upper;
            if (character.lower >= 0)
                attribute |= kHasLowercase;
            if (character.upper >= 0)
                attribute |= kHasUppercase;
            if (target >= 0) {
                const auto delta = static_cast<uint16_t>(target - c);
                if ((delta & 0xFF00) != 0 && (delta & 0xFF00) != 0xFF00)
                    tables.wide.push_back({c, character.lower, character.upper});
                else if (delta & 0xFF00)
                    attribute |= kNegativeDelta;
                deltas[low] = static_cast<uint8_t>(delta & 0xFF);
            }
            attributes[low] = attribute;
        }
        tables.attributes.Add(attributes);
        tables.deltas.Add(deltas);
    }
    for (int block = 0; block < kNumericBlocks; ++block) {
        NumericBlock values{};
        for (int low = 0; low < kNumericBlockValues; ++low)
            values[low] = characters[block * kNumericBlockValues + low].numeric;
        tables.numeric.Add(values);
    }
    return tables;
}

template <typename Block>
void WriteTable(std::ofstream& out, const TwoStage<Block>& table, const char* name,
                const char* type) {
    out << "constexpr uint8_t k" << name << "Index[" << table.index.size() << "] = {";
    for (size_t i = 0; i < table.index.size(); ++i)
        out << (i % 16 ? " " : "\n    ") << int{table.index[i]} << ",";
    out << "\n};\n\nconstexpr " << type << " k" << name << "Blocks[]["
        << std::tuple_size_v<Block> << "] = {\n";
    for (const Block& block : table.blocks) {
        out << "    {";
        for (size_t i = 0; i < block.size(); ++i)
            out << (i % 16 || block.size() <= 16 ? "" : "\n     ") << int{block[i]} << ",";
        out << "},\n";
    }
    out << "};\n\n";
}

void Write(const Tables& tables, const char* path) {
    std::ofstream out(path);
    out << "// Generated by character_tables from the Unicode character database, as of 2.1.\n\n";
    WriteTable(out, tables.attributes, "Attribute", "uint8_t");
    WriteTable(out, tables.deltas, "CaseDelta", "uint8_t");
    WriteTable(out, tables.numeric, "Numeric", "int16_t");
    out << "// {character, lowercase, uppercase}, by character; -1 for no mapping.\n"
           "constexpr int32_t kWideCaseMappings[][3] = {\n";
    for (const WideMapping& mapping : tables.wide)
        out << "    {0x" << std::hex << mapping.character << std::dec << ", " << mapping.lower
            << ", " << mapping.upper << "},\n";
    out << "};\n";
    if (!out)
        Fail(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        Fail("usage: character_tables UnicodeData.txt DerivedAge.txt OUTPUT");
    Write(Pack(ReadCharacters(argv[1], ReadKeptAges(argv[2]))), argv[3]);
    return EXIT_SUCCESS;
}
