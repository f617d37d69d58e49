#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/controls/control_wnds.h"
#include "platform/draw_context.h"

void cvAwtPostControlEvent(int32_t peer, CvNativeEventCode code, CvCoalesce coalesce, int32_t data1,
                           int32_t data2) {
    constexpr int32_t kNoKey = -1;
    (void)cvPostNativeEvent({.target = peer,
                             .code = code,
                             .keycode = kNoKey,
                             .keychar = kNoKey,
                             .data1 = data1,
                             .data2 = data2},
                            coalesce);
}

CAwtLabelWnd::CAwtLabelWnd(platform::Window& parent, int32_t peer, uint32_t foreground,
                           uint32_t background)
    : DrawnWindow{parent},
      CvAwtWindowClass{peer, foreground, background},
      ownFont_{platform::FontSpec{.family = kDefaultFontFace, .height = kDefaultFontSize}} {}

CAwtLabelWnd::~CAwtLabelWnd() {
    Destroy();
}

void CAwtLabelWnd::SetText(std::u16string_view text) {
    text_ = text;
    Invalidate();
}

void CAwtLabelWnd::SetAlignment(CvAwtLabelAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void CAwtLabelWnd::SetFont(std::shared_ptr<CvAwtDeviceFont> font) {
    font_ = std::move(font);
    if (font_)
        cvAwtSetWindowFont(*this, *font_);
    Invalidate();
}

const platform::Font& CAwtLabelWnd::PaintFont() const {
    return font_ ? font_->font : ownFont_;
}

int32_t CAwtLabelWnd::TextLeft(int32_t clientWidth, int32_t textWidth) const {
    constexpr int32_t kMargin = 2;
    switch (alignment_) {
    case CvAwtLabelAlignment::Center: return (clientWidth - textWidth) / 2;
    case CvAwtLabelAlignment::Right: return clientWidth - textWidth - kMargin;
    case CvAwtLabelAlignment::Left: break;
    }
    return kMargin;
}

bool CAwtLabelWnd::OnEvent(const platform::Event& event) {
    return OfferToPeerTrackingPointer(event) || DrawnWindow::OnEvent(event);
}

void CAwtLabelWnd::OnPaint(platform::DrawContext& context, const platform::Rect& area) {
    context.Fill(area, cvAwtDrawColour(background()));
    const std::string text = cvAwtUtf8Of(text_);
    const platform::Font& font = PaintFont();
    const platform::Size client = ClientSize();
    const int32_t textHeight = font.ascent() + font.descent();
    context.Text({TextLeft(client.width, font.Width(text)), (client.height - textHeight) / 2}, text,
                 font, cvAwtDrawColour(foreground()));
}
