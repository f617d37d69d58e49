/*
 * Paints the applet frame's background, then the fixed title with the status line below it.
 * SetStatus only stores the text and invalidates the window; OnPaint reads it when the window is
 * next painted.
 */
#include "libjava/awt/peers/windows/applet_frame_wnd.h"

#include "platform/draw_context.h"
#include "platform/font.h"

namespace {

constexpr std::string_view kPlaceholderTitle = "Applet:";
constexpr platform::Point kTextOrigin = {10, 5};
constexpr platform::Color kShadowColour = 0x333333;
constexpr platform::Color kTextColour = platform::kWhite;

}  // namespace

CAwtAppletFrameWnd::CAwtAppletFrameWnd(platform::Window& browser, int32_t peer, uint32_t foreground,
                                       uint32_t background)
    : CAwtCanvasWnd{browser, peer, foreground, background} {}

void CAwtAppletFrameWnd::SetStatus(std::string status) {
    status_ = std::move(status);
    Invalidate();
}

void CAwtAppletFrameWnd::OnPaint(platform::DrawContext& context, const platform::Rect& area) {
    context.Fill(area, cvAwtDrawColour(background()));
    const platform::Font font;
    // The distance from the title to the status line: with an ascent of 10 and a descent of 3, the
    // status goes at y 5 + 13 = 18.
    const int lineHeight = font.ascent() + font.descent();
    // The shadow one pixel down and right, then the text.
    for (const auto& [offset, colour] : {std::pair{1, kShadowColour}, std::pair{0, kTextColour}}) {
        // The shadow pass uses (11, 6) and the text pass (10, 5); the later pass covers the
        // earlier where they overlap.
        const platform::Point at = {kTextOrigin.x + offset, kTextOrigin.y + offset};
        context.Text(at, kPlaceholderTitle, font, colour);
        context.Text({at.x, at.y + lineHeight}, status_, font, colour);
    }
}
