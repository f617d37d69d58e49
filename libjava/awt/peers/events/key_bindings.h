#pragma once
// Key bindings: how the handheld's nine buttons (the direction pad, its ENTER and four application
// buttons) become keyboard keys for an applet. Each applet class may have its own mapping in
// "keybind.conf"; the key table also turns typed characters into Java key codes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// One key of the table: its name in "keybind.conf", a display label, the platform's virtual key,
/// the Java key code and its character (-1 for none).
struct CvKeyTableEntry {
    std::string_view name;
    std::u16string_view label;
    uint32_t virtualKey;
    int32_t javaKeyCode;
    int32_t character;
};

/// Keys of the table.
inline constexpr size_t kKeyTableSize = 96;
using CvKeyTable = std::array<CvKeyTableEntry, kKeyTableSize>;

/// The buttons that a binding maps, in the order of its entries.
enum class CvButton : uint8_t { Up, Down, Left, Right, Enter, App1, App2, App3, App4, Count };
inline constexpr size_t kButtonCount = static_cast<size_t>(CvButton::Count);

/// The mapping of one applet class, from cvMalloc. Bindings form one list, newest first.
struct CvKeyBinding {
    /// The class name as the applet's "code" gives it, without ".class".
    char* name;
    std::array<const CvKeyTableEntry*, kButtonCount> keys;
    CvKeyBinding* next;
};

/// The 96 keys, after a Japanese keyboard.
const CvKeyTableEntry* cvKeyTableBegin();
const CvKeyTableEntry* cvKeyTableEnd();
/// The entry of that exact name, or null.
const CvKeyTableEntry* cvFindKeyByName(std::string_view name);

/// A value longer than this makes the whole file invalid.
inline constexpr size_t kMaxBindingValueLength = 1024;

/// A binding with the defaults and the items of one value applied in order ("APP1>z,UP>NUM8");
/// null when the value is too long or there is no memory.
CvKeyBinding* cvParseKeyBindingValue(std::string_view value);
/// Reads the content of "keybind.conf" into the list, which starts empty; false when an over-long
/// value or a lack of memory dropped every binding.
bool cvParseKeyBindings(std::string_view data);
void cvFreeKeyBindings();
/// The binding of an applet's code ("Game" or "Game.class"), or null, also for a null code.
const CvKeyBinding* cvFindKeyBinding(const char* code);

/// What cvKeyByChar found.
struct CvKeyOfChar {
    int32_t javaKeyCode;
    int32_t character;
    bool found;
};
/// The table's key for a typed character; capital letters are folded to small ones first.
CvKeyOfChar cvKeyByChar(int32_t character);

/// How Java holds a binding in an int: its place in the list, from 1; 0 for none. The list is
/// read once at start-up, so the places stay.
int32_t cvKeyBindingId(const CvKeyBinding* binding);
/// The binding of an id, or null for 0 or an id that names none.
CvKeyBinding* cvKeyBindingOfId(int32_t id);
