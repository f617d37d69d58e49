#pragma once

#include "platform/geometry.h"

namespace platform {

/// Virtual keys. Scripts and plug-ins see these numbers. Letters and digits have the codes of
/// 'A' to 'Z' and '0' to '9'.
enum class Key {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Shift = 16,
    Control = 17,
    Alt = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    F1 = 112,  ///< F2 to F12 follow.
};

/// The key of a capital letter or a digit.
constexpr Key KeyOf(char character) {
    return static_cast<Key>(character);
}

constexpr bool IsLetterOrDigit(Key key) {
    return (key >= KeyOf('A') && key <= KeyOf('Z')) || (key >= KeyOf('0') && key <= KeyOf('9'));
}

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

/// The longest time between two presses that make a double click.
int DoubleClickMs();

/// What the user asks of a scroll bar.
enum class ScrollAction { LineBack, LineForward, PageBack, PageForward, Track, ToStart, ToEnd };

enum class EventKind {
    Destroy,
    Size,
    Paint,  ///< area
    FocusGained,
    FocusLost,
    KeyDown,      ///< key, modifiers, repeated
    KeyUp,        ///< key, modifiers
    Character,    ///< character; follows a KeyDown that was not taken
    PointerDown,  ///< point, modifiers
    PointerUp,    ///< point, modifiers
    PointerMove,  ///< point, modifiers, pressed
    Hold,         ///< point: tap-and-hold, or the right button
    Wheel,        ///< point: how many pixels to scroll right and down
    CaptureLost,
    Scroll,  ///< axis, action, position (of Track)
};

/// The fields that count are named beside each kind. Points are in client coordinates.
struct Event {
    EventKind kind;
    Point point = {};
    Rect area = {};
    Key key = Key::None;
    char32_t character = 0;
    Modifiers modifiers = {};
    bool repeated = false;
    bool pressed = false;
    Axis axis = Axis::Vertical;
    ScrollAction action = ScrollAction::Track;
    int position = 0;
};

}  // namespace platform
