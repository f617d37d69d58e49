#pragma once
// The component window procedure: every AWT component window shows its messages here first. It
// turns pointer, keyboard, focus, activation and paint messages into native events for the
// component's peer, keeps the modifier and click state of the whole process, and turns the
// handheld's buttons into keys through the applet's key bindings. It consumes nothing but a menu
// command that the menus claim: the window class and the default run afterwards.

#include <cstdint>

#include "libjava/awt/peers/awt_peer.h"
#include "platform/geometry.h"

struct CvKeyBinding;

/// The messages that the procedure reads, with the numbers that the window classes give them.
enum class CvAwtMsg : uint32_t {
    Destroy = 0x0002,
    Move = 0x0003,
    Size = 0x0005,
    Activate = 0x0006,
    SetFocus = 0x0007,
    KillFocus = 0x0008,
    Paint = 0x000f,
    ShowWindow = 0x0018,
    KeyDown = 0x0100,
    KeyUp = 0x0101,
    Char = 0x0102,
    SysKeyDown = 0x0104,
    SysKeyUp = 0x0105,
    SysChar = 0x0106,
    Command = 0x0111,
    MouseMove = 0x0200,
    LButtonDown = 0x0201,
    LButtonUp = 0x0202,
    LButtonDoubleClick = 0x0203,
    HotKey = 0x0312,
    /// A hardware application button was pressed; wParam is the virtual key it stands for.
    AppButton = 1226,
    /// The delayed release of a key; wParam is its record's id (key_release.h).
    KeyRelease = 1227,
};

/// One message: its two words, and for Paint the window's update area, read before painting.
struct CvAwtMessage {
    CvAwtMsg id;
    uint32_t wParam = 0;
    int32_t lParam = 0;
    platform::Rect update = {};
};

/// lParam of a pointer message: client x and y as two signed 16-bit halves.
constexpr int32_t cvAwtPointParam(int32_t x, int32_t y) {
    return static_cast<int32_t>((static_cast<uint32_t>(y) & 0xffffu) << 16 |
                                (static_cast<uint32_t>(x) & 0xffffu));
}
/// wParam bit of a pointer message while the left button is held.
inline constexpr uint32_t kLeftButtonHeld = 1;

/// Java's modifier bits.
enum CvAwtModifier : int32_t {
    kModifierShift = 1,
    kModifierCtrl = 2,
    kModifierAlt = 8,
};

/// Answers true, with result 0, only for a menu command that the menus claimed; nothing is done
/// for a missing peer or one without a surface.
bool cvAwtComponentWndProc(CvAwtPeer* peer, const CvAwtMessage& message, int32_t& result);

/// The Java key code and character of a button's virtual key: through the binding when there is
/// one, else the built-in answers; both stay as they are for a key that is not translated.
void cvAwtTranslateKey(const CvKeyBinding* binding, uint32_t virtualKey, int32_t& keycode,
                       int32_t& keychar);

/// A hardware application button, as the virtual key it stands for: a press now, and a release
/// and a typed key after the delay.
void cvAwtHotKeyPressed(CvAwtPeer& peer, uint32_t virtualKey);

/// Forgets the peer as the one that was last pressed.
void cvAwtForgetPressedPeer(const CvAwtPeer& peer);
/// Clears the modifier and click state, as at start.
void cvAwtResetInputState();
