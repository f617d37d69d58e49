#include "libjava/awt/peers/windows/canvas_wnd.h"

#include "libjava/awt/peers/awt_host.h"
#include "platform/draw_context.h"

CAwtCanvasWnd::CAwtCanvasWnd(platform::Window& parent, int32_t peer, uint32_t foreground,
                             uint32_t background)
    : DrawnWindow{parent}, CvAwtWindowClass{peer, foreground, background} {
    // Java draws in 5-6-5 pixels, and reads them back for XOR and copyArea.
    SetBackingFormat(platform::PixelFormat::Rgb565);
}

CAwtCanvasWnd::~CAwtCanvasWnd() {
    Destroy();
}

bool CAwtCanvasWnd::OnEvent(const platform::Event& event) {
    using platform::EventKind;
    if (OfferToPeerTrackingPointer(event))
        return true;
    const bool taken = DrawnWindow::OnEvent(event);
    // Java sees a tap, a drag or a key at once, without waiting for the browser's timer.
    switch (event.kind) {
    case EventKind::PointerDown:
    case EventKind::PointerMove:
    case EventKind::KeyDown: cvAwtRunSliceNow(); break;
    default: break;
    }
    return taken;
}

void CAwtCanvasWnd::OnPaint(platform::DrawContext& context, const platform::Rect& area) {
    context.Fill(area, cvAwtDrawColour(background()));
}
