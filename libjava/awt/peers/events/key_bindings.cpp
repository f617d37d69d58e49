#include "libjava/awt/peers/events/key_bindings.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

// Keys "-", "@", "[", ":" and "]" carry the Java codes of the keys in their places on a US
// keyboard.
constexpr CvKeyTable kKeyTable = {{
    // name      label      virtual key  Java code  character
    {"KANJI", u"漢字", 25, 25, -1},
    {"1", u"1", 49, 49, 49},
    {"2", u"2", 50, 50, 50},
    {"3", u"3", 51, 51, 51},
    {"4", u"4", 52, 52, 52},
    {"5", u"5", 53, 53, 53},
    {"6", u"6", 54, 54, 54},
    {"7", u"7", 55, 55, 55},
    {"8", u"8", 56, 56, 56},
    {"9", u"9", 57, 57, 57},
    {"0", u"0", 48, 48, 48},
    {"-", u"-", 189, 109, 45},
    {"=", u"=", 222, 61, 61},
    {"BS", u"BS", 8, 8, 8},
    {"TAB", u"Tab", 9, 9, 9},
    {"q", u"q", 81, 81, 113},
    {"w", u"w", 87, 87, 119},
    {"e", u"e", 69, 69, 101},
    {"r", u"r", 82, 82, 114},
    {"t", u"t", 84, 84, 116},
    {"y", u"y", 89, 89, 121},
    {"u", u"u", 85, 85, 117},
    {"i", u"i", 73, 73, 105},
    {"o", u"o", 79, 79, 111},
    {"p", u"p", 80, 80, 112},
    {"@", u"@", 192, 91, 64},
    {"[", u"[", 219, 93, 91},
    {"CAPS", u"Caps", 20, 20, -1},
    {"a", u"a", 65, 65, 97},
    {"s", u"s", 83, 83, 115},
    {"d", u"d", 68, 68, 100},
    {"f", u"f", 70, 70, 102},
    {"g", u"g", 71, 71, 103},
    {"h", u"h", 72, 72, 104},
    {"j", u"j", 74, 74, 106},
    {"k", u"k", 75, 75, 107},
    {"l", u"l", 76, 76, 108},
    {";", u";", 187, 59, 59},
    {":", u":", 186, 222, 58},
    {"]", u"]", 221, 92, 93},
    {"ENTER", u"Enter", 13, 10, 10},
    {"z", u"z", 90, 90, 122},
    {"x", u"x", 88, 88, 120},
    {"c", u"c", 67, 67, 99},
    {"v", u"v", 86, 86, 118},
    {"b", u"b", 66, 66, 98},
    {"n", u"n", 78, 78, 110},
    {"m", u"m", 77, 77, 109},
    {",", u",", 188, 44, 44},
    {".", u".", 190, 46, 46},
    {"/", u"/", 191, 47, 47},
    {"SPACE", u"Space", 32, 32, 32},
    {"INSERT", u"Insert", 45, 155, -1},
    {"DEL", u"Del", 46, 127, -1},
    {"LEFT", u"Left", 37, 37, -1},
    {"HOME", u"Home", 36, 36, -1},
    {"END", u"End", 35, 35, -1},
    {"UP", u"Up", 38, 38, -1},
    {"DOWN", u"Down", 40, 40, -1},
    {"PAGEUP", u"PageUp", 33, 33, -1},
    {"PAGEDOWN", u"PageDown", 34, 34, -1},
    {"RIGHT", u"Right", 39, 39, -1},
    {"NUM1", u"Num 1", 97, 97, 49},
    {"NUM2", u"Num 2", 98, 98, 50},
    {"NUM3", u"Num 3", 99, 99, 51},
    {"NUM4", u"Num 4", 100, 100, 52},
    {"NUM5", u"Num 5", 101, 101, 53},
    {"NUM6", u"Num 6", 102, 102, 54},
    {"NUM7", u"Num 7", 103, 103, 55},
    {"NUM8", u"Num 8", 104, 104, 56},
    {"NUM9", u"Num 9", 105, 105, 57},
    {"NUM0", u"Num 0", 96, 96, 48},
    {"NUMSLASH", u"Num /", 111, 111, 47},
    {"NUMASTAR", u"Num *", 106, 106, 42},
    {"NUMDOT", u"Num .", 110, 110, 46},
    {"NUMMINUS", u"Num -", 109, 109, 45},
    {"NUMPLUS", u"Num +", 107, 107, 43},
    {"ESC", u"Esc", 27, 27, -1},
    {"F1", u"F1", 112, 112, -1},
    {"F2", u"F2", 113, 113, -1},
    {"F3", u"F3", 114, 114, -1},
    {"F4", u"F4", 115, 115, -1},
    {"F5", u"F5", 116, 116, -1},
    {"F6", u"F6", 117, 117, -1},
    {"F7", u"F7", 118, 118, -1},
    {"F8", u"F8", 119, 119, -1},
    {"F9", u"F9", 120, 120, -1},
    {"F10", u"F10", 121, 121, -1},
    {"F11", u"F11", 122, 122, -1},
    {"F12", u"F12", 123, 123, -1},
    {"MUHENKAN", u"無変換", 29, 29, -1},
    {"HENKAN", u"変換", 28, 28, -1},
    {"KANA", u"かな", 21, 21, -1},
    {"SHIFT", u"Shift", 16, 16, -1},
    {"CONTROL", u"Control", 17, 17, -1},
    {"ALT", u"Alt", 18, 18, -1},
}};

/// The buttons' names in "keybind.conf", in CvButton order, and the keys they start with.
struct ButtonRow {
    std::string_view name;
    std::string_view defaultKey;
};
constexpr ButtonRow kButtons[] = {
    {"UP", "UP"},      {"DOWN", "DOWN"}, {"LEFT", "LEFT"}, {"RIGHT", "RIGHT"}, {"ENTER", "ENTER"},
    {"APP1", "SPACE"}, {"APP2", "F1"},   {"APP3", "ESC"},  {"APP4", "ENTER"},
};
static_assert(std::size(kButtons) == kButtonCount);

constexpr std::string_view kClassSuffix = ".class";
constexpr char kNameEnd = '=';
constexpr char kItemSeparator = ',';
constexpr char kKeyMark = '>';

CvKeyBinding* gBindings = nullptr;

bool EndsLine(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

void FreeBinding(CvKeyBinding* binding) {
    cvFree(binding->name);
    cvFree(binding);
}

void ApplyItem(CvKeyBinding& binding, std::string_view item) {
    const size_t mark = item.find(kKeyMark);
    if (mark == std::string_view::npos)
        return;
    const std::string_view button = item.substr(0, mark);
    const auto row = std::find_if(std::begin(kButtons), std::end(kButtons),
                                  [&](const ButtonRow& r) { return r.name == button; });
    const CvKeyTableEntry* key = cvFindKeyByName(item.substr(mark + 1));
    if (row != std::end(kButtons) && key)
        binding.keys[static_cast<size_t>(row - std::begin(kButtons))] = key;
}

}  // namespace

CvKeyBinding* cvParseKeyBindingValue(std::string_view value) {
    if (value.size() > kMaxBindingValueLength)
        return nullptr;
    auto* binding = static_cast<CvKeyBinding*>(cvMalloc(sizeof(CvKeyBinding)));
    if (!binding)
        return nullptr;
    *binding = CvKeyBinding{};
    for (size_t i = 0; i < kButtonCount; i++)
        binding->keys[i] = cvFindKeyByName(kButtons[i].defaultKey);
    while (!value.empty()) {
        const size_t end = value.find(kItemSeparator);
        ApplyItem(*binding, value.substr(0, end));
        value = end == std::string_view::npos ? std::string_view{} : value.substr(end + 1);
    }
    return binding;
}

const CvKeyTableEntry* cvKeyTableBegin() {
    return kKeyTable.begin();
}

const CvKeyTableEntry* cvKeyTableEnd() {
    return kKeyTable.end();
}

const CvKeyTableEntry* cvFindKeyByName(std::string_view name) {
    const auto* entry = std::find_if(kKeyTable.begin(), kKeyTable.end(),
                                     [&](const CvKeyTableEntry& e) { return e.name == name; });
    return entry == kKeyTable.end() ? nullptr : entry;
}

bool cvParseKeyBindings(std::string_view data) {
    size_t at = 0;
    while (at < data.size()) {
        const size_t nameStart = at;
        while (at < data.size() && data[at] != kNameEnd && !EndsLine(data[at]))
            at++;
        // A record without "=" (an empty line or a comment) ends the file.
        if (at >= data.size() || data[at] != kNameEnd)
            break;
        const std::string_view name = data.substr(nameStart, at - nameStart);
        const size_t valueStart = ++at;
        while (at < data.size() && !EndsLine(data[at]))
            at++;
        const std::string_view value = data.substr(valueStart, at - valueStart);
        while (at < data.size() && (data[at] == '\r' || data[at] == '\n'))
            at++;
        CvKeyBinding* binding = cvParseKeyBindingValue(value);
        char* copy =
            binding ? static_cast<char*>(cvMalloc(static_cast<int32_t>(name.size() + 1))) : nullptr;
        if (!copy) {
            cvFree(binding);
            cvFreeKeyBindings();
            return false;
        }
        std::memcpy(copy, name.data(), name.size());
        copy[name.size()] = '\0';
        binding->name = copy;
        binding->next = gBindings;
        gBindings = binding;
    }
    return true;
}

void cvFreeKeyBindings() {
    while (CvKeyBinding* binding = gBindings) {
        gBindings = binding->next;
        FreeBinding(binding);
    }
}

const CvKeyBinding* cvFindKeyBinding(const char* text) {
    if (!text)
        return nullptr;
    std::string_view code = text;
    if (code.size() >= kClassSuffix.size() && code.ends_with(kClassSuffix))
        code.remove_suffix(kClassSuffix.size());
    for (const CvKeyBinding* binding = gBindings; binding; binding = binding->next) {
        if (code == binding->name)
            return binding;
    }
    return nullptr;
}

CvKeyOfChar cvKeyByChar(int32_t character) {
    if (character >= 'A' && character <= 'Z')
        character += 'a' - 'A';
    if (character >= 0) {
        for (const CvKeyTableEntry& entry : kKeyTable) {
            if (entry.character == character)
                return {entry.javaKeyCode, entry.character, true};
        }
    }
    return {-1, character, false};
}

int32_t cvKeyBindingId(const CvKeyBinding* binding) {
    int32_t id = 1;
    for (const CvKeyBinding* b = gBindings; b; b = b->next, id++) {
        if (b == binding)
            return id;
    }
    return 0;
}

CvKeyBinding* cvKeyBindingOfId(int32_t id) {
    CvKeyBinding* binding = gBindings;
    for (int32_t place = 1; binding && place < id; place++)
        binding = binding->next;
    return id >= 1 ? binding : nullptr;
}
