/*
 * Links AWT windows to their peers. A platform event is translated by cvAwtMessageOf and offered
 * to the component window procedure, with the peer looked up from its handle each time; what the
 * peer leaves goes back to the window class. Colour changes end in ShowColours.
 */
#include "libjava/awt/peers/windows/awt_window.h"

#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "platform/drawn_window.h"
#include "platform/window.h"

void CvAwtWindowClass::SetForeground(uint32_t colour) {
    if (colour == foreground_)
        return;
    foreground_ = colour;
    ShowColours();
}

void CvAwtWindowClass::SetBackground(uint32_t colour) {
    if (colour == background_)
        return;
    background_ = colour;
    ShowColours();
}

void CvAwtWindowClass::ShowColours() {
    platform::Window& shown = window();
    // A drawn window needs no colours passed, as it reads them when it paints; a stock control
    // gets both converted ones.
    if (auto* drawn = dynamic_cast<platform::DrawnWindow*>(&shown))
        drawn->Invalidate();
    else
        shown.SetColors(cvAwtDrawColour(foreground_), cvAwtDrawColour(background_));
}

namespace {

// A tap in a component of a top-level window activates that window first, as one on its border
// or caption does.
void ActivateTopLevelOf(platform::Window& window) {
    // The search starts at the parent, so a top-level window does not activate itself here; its
    // own OnEvent does that. With no such ancestor nothing is activated.
    for (platform::Window* above = window.Parent(); above; above = above->Parent()) {
        if (auto* topLevel = dynamic_cast<CAwtTopLevelWnd*>(above)) {
            topLevel->Activate();
            return;
        }
    }
}

}  // namespace

bool CvAwtWindowClass::OfferToPeer(const platform::Event& event) {
    if (event.kind == platform::EventKind::PointerDown)
        ActivateTopLevelOf(window());
    const std::optional<CvAwtMessage> message = cvAwtMessageOf(event);
    int32_t result = 0;
    // An event without a message returns false without reaching the procedure.
    return message && cvAwtComponentWndProc(cvAwtFindPeer(peer_), *message, result);
}

bool CvAwtWindowClass::OfferToPeerTrackingPointer(const platform::Event& event) {
    if (OfferToPeer(event))
        return true;
    // Reached only when the peer left the event. The result is false even after focus and capture
    // are taken, so the caller goes on with its own handling.
    switch (event.kind) {
    case platform::EventKind::PointerDown:
        window().SetFocus();
        window().SetCapture();
        break;
    case platform::EventKind::PointerUp:
        // The capture may belong to another window, for instance when the peer consumed the press
        // here, and must not be released then.
        if (platform::Window::Captured() == &window())
            platform::Window::ReleaseCapture();
        break;
    default: break;
    }
    return false;
}

std::optional<CvAwtMessage> cvAwtMessageOf(const platform::Event& event) {
    using platform::EventKind;
    const int32_t point = cvAwtPointParam(event.point.x, event.point.y);
    switch (event.kind) {
    case EventKind::Destroy: return CvAwtMessage{.id = CvAwtMsg::Destroy};
    // Carries no dimensions, so a receiver has to get the new size elsewhere.
    case EventKind::Size: return CvAwtMessage{.id = CvAwtMsg::Size};
    case EventKind::Paint: return CvAwtMessage{.id = CvAwtMsg::Paint, .update = event.area};
    case EventKind::FocusGained: return CvAwtMessage{.id = CvAwtMsg::SetFocus};
    case EventKind::FocusLost: return CvAwtMessage{.id = CvAwtMsg::KillFocus};
    case EventKind::KeyDown:
        return CvAwtMessage{.id = CvAwtMsg::KeyDown, .wParam = static_cast<uint32_t>(event.key)};
    case EventKind::KeyUp:
        return CvAwtMessage{.id = CvAwtMsg::KeyUp, .wParam = static_cast<uint32_t>(event.key)};
    case EventKind::Character:
        return CvAwtMessage{.id = CvAwtMsg::Char, .wParam = static_cast<uint32_t>(event.character)};
    case EventKind::PointerDown:
        return CvAwtMessage{
            .id = CvAwtMsg::LButtonDown, .wParam = kLeftButtonHeld, .lParam = point};
    case EventKind::PointerUp: return CvAwtMessage{.id = CvAwtMsg::LButtonUp, .lParam = point};
    case EventKind::PointerMove:
        // The button flag tells a drag from a plain move.
        return CvAwtMessage{.id = CvAwtMsg::MouseMove,
                            .wParam = event.pressed ? kLeftButtonHeld : 0,
                            .lParam = point};
    default: return std::nullopt;
    }
}

CvAwtPeer* cvAwtPeerOfWindow(platform::Window& window) {
    // A cast sideways between unrelated bases, which gives null for a window that is not also a
    // CvAwtWindowClass.
    const auto* awt = dynamic_cast<const CvAwtWindowClass*>(&window);
    return awt ? cvAwtFindPeer(awt->peer()) : nullptr;
}
