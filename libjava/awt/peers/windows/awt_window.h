#pragma once
// What every window class of the AWT is beside its platform window: the window of one peer, with
// the peer's colours. Its events pass the component window procedure before the class sees them.

#include <cstdint>
#include <optional>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/component_window_proc.h"
#include "platform/event.h"

namespace platform {
class Window;
}

class CvAwtWindowClass {
public:
    /// The peer's handle, and its colours as platform colours (0x00BBGGRR).
    CvAwtWindowClass(int32_t peer, uint32_t foreground, uint32_t background)
        : peer_{peer}, foreground_{foreground}, background_{background} {}
    virtual ~CvAwtWindowClass() = default;

    int32_t peer() const { return peer_; }
    uint32_t foreground() const { return foreground_; }
    uint32_t background() const { return background_; }
    /// Store the colour and redraw, when it changed.
    void SetForeground(uint32_t colour);
    void SetBackground(uint32_t colour);
    /// Shows the stored colours: a window that paints itself is painted again, a stock control
    /// is told its colours.
    void ShowColours();

protected:
    /// The platform window that the class is.
    virtual platform::Window& window() = 0;
    /// Hands the event to the component window procedure; true when it consumed it.
    bool OfferToPeer(const platform::Event& event);
    /// For a window that paints itself: offers the event to the peer, and when the peer leaves a
    /// press, the window takes the focus and the pointer, which a release gives back.
    bool OfferToPeerTrackingPointer(const platform::Event& event);

private:
    int32_t peer_;
    uint32_t foreground_;
    uint32_t background_;
};

/// The message that a platform event stands for, or none.
std::optional<CvAwtMessage> cvAwtMessageOf(const platform::Event& event);
/// The peer whose window this is, or null for any other window.
CvAwtPeer* cvAwtPeerOfWindow(platform::Window& window);
