#include "libjava/awt/peers/events/component_window_proc.h"

#include <cstdlib>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/events/key_bindings.h"
#include "libjava/awt/peers/events/key_release.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/menus/menu_commands.h"
#include "libjava/awt/peers/windows/awt_window.h"
#include "platform/application.h"
#include "platform/event.h"
#include "platform/window.h"

namespace {

using Code = CvNativeEventCode;

/// Virtual keys that the procedure reads.
enum VirtualKey : uint32_t {
    kVkEnter = 13,
    kVkShift = 16,
    kVkControl = 17,
    kVkAlt = 18,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkApp1 = 112,
    kVkApp2 = 113,
    kVkApp3 = 114,
    kVkApp4 = 115,
};

constexpr char32_t kCarriageReturn = 13;
constexpr char32_t kLineFeed = 10;
/// Presses nearer than this to the last, in raw client pixels, count as one place.
constexpr int32_t kClickSlop = 3;
/// A top-level window activated with its corner beyond the screen's right edge, or lower than
/// this above its bottom, is brought back to the corner of the screen.
constexpr int32_t kBottomReach = 20;

/// The hot-key ids of the four application buttons, and the virtual keys they stand for.
constexpr struct {
    uint32_t hotKeyId;
    uint32_t virtualKey;
} kHotKeys[] = {{257, kVkApp1}, {258, kVkApp2}, {259, kVkApp3}, {260, kVkApp4}};

/// The built-in translation of the buttons, without a key binding.
constexpr struct {
    uint32_t virtualKey;
    int32_t keycode;
    int32_t keychar;
} kBuiltInKeys[] = {
    {kVkEnter, 10, 10}, {kVkLeft, 37, -1}, {kVkUp, 38, -1},
    {kVkRight, 39, -1}, {kVkDown, 40, -1}, {kVkApp1, 32, 32},
    {kVkApp2, 112, -1}, {kVkApp3, 27, -1}, {kVkApp4, 10, 10},
};

/// The buttons of a key binding, by their virtual keys.
constexpr struct {
    uint32_t virtualKey;
    CvButton button;
} kBoundKeys[] = {
    {kVkUp, CvButton::Up},       {kVkDown, CvButton::Down},   {kVkLeft, CvButton::Left},
    {kVkRight, CvButton::Right}, {kVkEnter, CvButton::Enter}, {kVkApp1, CvButton::App1},
    {kVkApp2, CvButton::App2},   {kVkApp3, CvButton::App3},   {kVkApp4, CvButton::App4},
};

/// The input state of the whole process.
struct InputState {
    int32_t modifiers = 0;
    /// The handle of the peer that last got a press.
    int32_t pressedPeer = 0;
    bool clickPending = false;
    int32_t lastPressX = 0;
    int32_t lastPressY = 0;
    uint32_t lastPressTime = 0;
    int32_t clickCount = 0;
};
InputState gInput;

struct PointerPlace {
    int32_t x;  ///< Java coordinates
    int32_t y;
    int32_t rawX;  ///< client coordinates
    int32_t rawY;
};

PointerPlace PlaceOf(const CvAwtWindowSurface& surface, int32_t lParam) {
    const auto rawX = static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xffffu);
    const auto rawY = static_cast<int16_t>(static_cast<uint32_t>(lParam) >> 16);
    return {static_cast<int16_t>(rawX - surface.originX),
            static_cast<int16_t>(rawY - surface.originY), rawX, rawY};
}

void Post(const CvAwtPeer& peer, CvNativeEventFields fields, CvCoalesce coalesce = CvCoalesce::No) {
    fields.target = peer.handle.word;
    (void)cvPostNativeEvent(fields, coalesce);
}

void PostNoKey(const CvAwtPeer& peer, Code code) {
    Post(peer, {.code = code, .keycode = -1, .keychar = -1});
}

void RunSliceNow() {
    cvAwtRunSliceNow();
}

int32_t ModifierOfKey(uint32_t virtualKey) {
    switch (virtualKey) {
    case kVkShift: return kModifierShift;
    case kVkControl: return kModifierCtrl;
    case kVkAlt: return kModifierAlt;
    default: return 0;
    }
}

void OnKey(CvAwtPeer& peer, uint32_t virtualKey, bool down) {
    if (const int32_t modifier = ModifierOfKey(virtualKey)) {
        gInput.modifiers = down ? gInput.modifiers | modifier : gInput.modifiers & ~modifier;
        return;
    }
    int32_t keycode = -1;
    int32_t keychar = -1;
    cvAwtTranslateKey(peer.surface->keyBinding, virtualKey, keycode, keychar);
    if (keycode < 1)
        return;
    Post(peer,
         {.code = down ? Code::KeyPress : Code::KeyRelease,
          .keycode = keycode,
          .keychar = keychar,
          .modifiers = gInput.modifiers},
         down ? CvCoalesce::Yes : CvCoalesce::No);
}

// Enter's key-down and key-up already gave its press and release, through the binding: its
// character adds only the typed event, or a canvas would see the key twice.
void OnEnterCharacter(CvAwtPeer& peer) {
    int32_t keycode = -1;
    int32_t keychar = -1;
    cvAwtTranslateKey(peer.surface->keyBinding, kVkEnter, keycode, keychar);
    if (keychar < 0)
        return;
    Post(peer,
         {.code = Code::KeyType, .keycode = 0, .keychar = keychar, .modifiers = gInput.modifiers});
}

void OnCharacter(CvAwtPeer& peer, uint32_t character) {
    if (character == kCarriageReturn || character == kLineFeed) {
        OnEnterCharacter(peer);
        return;
    }
    const CvKeyOfChar key = cvKeyByChar(static_cast<int32_t>(character));
    if (key.javaKeyCode >= 1) {
        Post(peer,
             {.code = Code::KeyPress,
              .keycode = key.javaKeyCode,
              .keychar = static_cast<int32_t>(character),
              .modifiers = gInput.modifiers},
             CvCoalesce::Yes);
        RunSliceNow();
        cvAwtStartKeyRelease(peer, key.javaKeyCode, static_cast<int32_t>(character),
                             gInput.modifiers);
        return;
    }
    Post(peer, {.code = Code::KeyType,
                .keycode = 0,
                .keychar = key.character,
                .modifiers = gInput.modifiers});
}

void OnPress(CvAwtPeer& peer, const PointerPlace& at) {
    if (gInput.pressedPeer != peer.handle.word) {
        if (CvAwtPeer* previous = cvAwtFindPeer(gInput.pressedPeer))
            Post(*previous, {.code = Code::MouseExit, .x = at.x, .y = at.y});
        Post(peer, {.code = Code::MouseEnter, .x = at.x, .y = at.y});
        gInput.pressedPeer = peer.handle.word;
        gInput.clickPending = false;
    }
    Post(peer, {.code = Code::MouseMove, .x = at.x, .y = at.y});
    const uint32_t now = cvAwtTicks();
    const int32_t ctrl = gInput.modifiers & kModifierCtrl;
    const bool again =
        gInput.clickPending && std::abs(at.rawX - gInput.lastPressX) < kClickSlop &&
        std::abs(at.rawY - gInput.lastPressY) < kClickSlop &&
        now - gInput.lastPressTime < static_cast<uint32_t>(platform::DoubleClickMs());
    if (again) {
        gInput.clickCount++;
    } else {
        gInput.clickPending = true;
        gInput.lastPressX = at.rawX;
        gInput.lastPressY = at.rawY;
        gInput.clickCount = 1;
    }
    gInput.lastPressTime = now;
    Post(peer, {.code = Code::MousePress,
                .x = at.x,
                .y = at.y,
                .data1 = gInput.clickCount,
                .data2 = ctrl});
}

void OnRelease(CvAwtPeer& peer, const PointerPlace& at) {
    Post(peer, {.code = Code::MouseRelease, .x = at.x, .y = at.y, .data1 = gInput.clickCount});
    if (gInput.clickPending && gInput.pressedPeer != 0 &&
        std::abs(at.rawX - gInput.lastPressX) < kClickSlop &&
        std::abs(at.rawY - gInput.lastPressY) < kClickSlop) {
        Post(peer, {.code = Code::MouseClick, .x = at.x, .y = at.y, .data1 = gInput.clickCount});
        gInput.lastPressX = at.rawX;
        gInput.lastPressY = at.rawY;
        gInput.lastPressTime = cvAwtTicks();
    } else {
        gInput.clickPending = false;
    }
}

void OnPaint(CvAwtPeer& peer, const platform::Rect& update) {
    if (update.empty())
        return;
    CvAwtWindowSurface& surface = *peer.surface;
    cvAwtSurfaceUnbind(surface);
    cvAwtPostPaint(peer, update.x - surface.originX, update.y - surface.originY,
                   update.x + update.width - surface.originX,
                   update.y + update.height - surface.originY);
}

// A top-level window activated far off the screen is brought back to its corner, keeping its
// right and bottom edges.
void BringBackToScreen(CvAwtPeer& peer) {
    platform::Window* window = peer.surface->window.get();
    if (!window || window->Parent() != &platform::Screen())
        return;
    const platform::Rect bounds = window->Bounds();
    const platform::Size screen = platform::Screen().ClientSize();
    if (bounds.x > screen.width || bounds.y > screen.height - kBottomReach)
        window->SetBounds({0, 0, bounds.width, bounds.height});
}

void OnHotKey(uint32_t hotKeyId) {
    for (const auto& hotKey : kHotKeys) {
        if (hotKey.hotKeyId != hotKeyId)
            continue;
        platform::Window* focused = platform::Window::Focused();
        if (!focused)
            return;
        int32_t result = 0;
        (void)cvAwtComponentWndProc(cvAwtPeerOfWindow(*focused),
                                    {.id = CvAwtMsg::AppButton, .wParam = hotKey.virtualKey},
                                    result);
        return;
    }
}

void OnKeyRelease(uint32_t id) {
    CvKeyReleaseRecord record{};
    if (!cvAwtTakeKeyRelease(id, record))
        return;
    CvAwtPeer* peer = cvAwtFindPeer(record.peer);
    if (!peer)
        return;
    Post(*peer, {.code = Code::KeyRelease,
                 .keycode = record.keycode,
                 .keychar = record.keychar,
                 .modifiers = record.modifiers});
    Post(*peer, {.code = Code::KeyType,
                 .keycode = 0,
                 .keychar = record.keychar,
                 .modifiers = record.modifiers});
}

}  // namespace

void cvAwtTranslateKey(const CvKeyBinding* binding, uint32_t virtualKey, int32_t& keycode,
                       int32_t& keychar) {
    if (binding) {
        for (const auto& bound : kBoundKeys) {
            const CvKeyTableEntry* key = binding->keys[static_cast<size_t>(bound.button)];
            if (bound.virtualKey == virtualKey && key) {
                keycode = key->javaKeyCode;
                keychar = key->character;
                return;
            }
        }
        return;
    }
    for (const auto& builtIn : kBuiltInKeys) {
        if (builtIn.virtualKey == virtualKey) {
            keycode = builtIn.keycode;
            keychar = builtIn.keychar;
            return;
        }
    }
}

bool cvAwtComponentWndProc(CvAwtPeer* peer, const CvAwtMessage& message, int32_t& result) {
    result = 0;
    if (!peer || !peer->surface)
        return false;
    CvAwtWindowSurface& surface = *peer->surface;
    switch (message.id) {
    case CvAwtMsg::Destroy:
    case CvAwtMsg::Move:
    case CvAwtMsg::Size:
    case CvAwtMsg::ShowWindow: cvAwtSurfaceUnbind(surface); break;
    case CvAwtMsg::Activate:
        cvAwtSurfaceUnbind(surface);
        PostNoKey(*peer, message.wParam != 0 ? Code::WindowActivate : Code::WindowDeactivate);
        BringBackToScreen(*peer);
        break;
    case CvAwtMsg::SetFocus: PostNoKey(*peer, Code::FocusGained); break;
    case CvAwtMsg::KillFocus:
        if (gInput.pressedPeer == peer->handle.word) {
            Post(*peer, {.code = Code::MouseExit});
            gInput.pressedPeer = 0;
            gInput.clickPending = false;
        }
        PostNoKey(*peer, Code::FocusLost);
        break;
    case CvAwtMsg::Paint: OnPaint(*peer, message.update); break;
    case CvAwtMsg::KeyDown:
    case CvAwtMsg::SysKeyDown: OnKey(*peer, message.wParam, true); break;
    case CvAwtMsg::KeyUp:
    case CvAwtMsg::SysKeyUp: OnKey(*peer, message.wParam, false); break;
    case CvAwtMsg::Char:
    case CvAwtMsg::SysChar: OnCharacter(*peer, message.wParam); break;
    case CvAwtMsg::Command:
        return cvAwtMenuCommand(static_cast<int32_t>(message.wParam & 0xffffu)) != 0;
    case CvAwtMsg::MouseMove: {
        const PointerPlace at = PlaceOf(surface, message.lParam);
        const bool dragging = (message.wParam & kLeftButtonHeld) != 0;
        Post(*peer, {.code = dragging ? Code::MouseDrag : Code::MouseMove, .x = at.x, .y = at.y},
             CvCoalesce::Yes);
        break;
    }
    case CvAwtMsg::LButtonDown:
    case CvAwtMsg::LButtonDoubleClick: OnPress(*peer, PlaceOf(surface, message.lParam)); break;
    case CvAwtMsg::LButtonUp: OnRelease(*peer, PlaceOf(surface, message.lParam)); break;
    case CvAwtMsg::HotKey: OnHotKey(message.wParam); break;
    case CvAwtMsg::AppButton: cvAwtHotKeyPressed(*peer, message.wParam); break;
    case CvAwtMsg::KeyRelease: OnKeyRelease(message.wParam); break;
    }
    return false;
}

// The platform reports no release of a hot key: the release and the typed key follow later.
void cvAwtHotKeyPressed(CvAwtPeer& peer, uint32_t virtualKey) {
    int32_t keycode = -1;
    int32_t keychar = -1;
    cvAwtTranslateKey(peer.surface->keyBinding, virtualKey, keycode, keychar);
    Post(peer, {.code = Code::KeyPress, .keycode = keycode, .keychar = keychar});
    RunSliceNow();
    cvAwtStartKeyRelease(peer, keycode, keychar, 0);
}

void cvAwtForgetPressedPeer(const CvAwtPeer& peer) {
    if (gInput.pressedPeer == peer.handle.word) {
        gInput.pressedPeer = 0;
        gInput.clickPending = false;
    }
}

void cvAwtResetInputState() {
    gInput = InputState{};
}
