#include <algorithm>

#include "libjava/awt/peers/controls/control_wnds.h"

int32_t cvAwtClampScroll(int32_t position, int32_t minimum, int32_t maximum, int32_t page) {
    const int64_t last = std::max(int64_t{minimum}, int64_t{maximum} - page + 1);
    return static_cast<int32_t>(std::clamp(int64_t{position}, int64_t{minimum}, last));
}

CAwtScrollBarWnd::CAwtScrollBarWnd(platform::Window& parent, platform::Axis axis, int32_t peer,
                                   uint32_t foreground, uint32_t background)
    : ScrollBar{parent, axis}, CvAwtWindowClass{peer, foreground, background} {
    onScroll = [this](platform::ScrollCode code, int position) { OnScroll(code, position); };
}

CAwtScrollBarWnd::~CAwtScrollBarWnd() {
    Destroy();
}

void CAwtScrollBarWnd::SetJavaValues(int32_t value, int32_t visible, int32_t minimum,
                                     int32_t maximum) {
    if (tracking_)
        return;
    SetValues(minimum, maximum - 1, visible, value);
}

void CAwtScrollBarWnd::OnScroll(platform::ScrollCode code, int32_t position) {
    using platform::ScrollCode;
    const int32_t current = Position();
    const int32_t heard = tracking_ ? dragHeard_ : current;
    int64_t wanted = current;
    CvAwtAdjustment adjustment = CvAwtAdjustment::Track;
    switch (code) {
    case ScrollCode::LineUp:
        wanted -= lineIncrement_;
        adjustment = CvAwtAdjustment::LineUp;
        break;
    case ScrollCode::LineDown:
        wanted += lineIncrement_;
        adjustment = CvAwtAdjustment::LineDown;
        break;
    case ScrollCode::PageUp:
        wanted -= pageIncrement_;
        adjustment = CvAwtAdjustment::PageUp;
        break;
    case ScrollCode::PageDown:
        wanted += pageIncrement_;
        adjustment = CvAwtAdjustment::PageDown;
        break;
    case ScrollCode::ThumbPosition:
        wanted = position;
        tracking_ = false;
        break;
    case ScrollCode::ThumbTrack:
        wanted = position;
        tracking_ = true;
        break;
    }
    const int32_t next =
        cvAwtClampScroll(static_cast<int32_t>(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX)),
                         Minimum(), Maximum(), Page());
    if (tracking_)
        dragHeard_ = next;
    // A thumb dragged back to where the bar stands must still bring Java back from where the
    // drag had taken it.
    if (next == current && next == heard)
        return;
    if (!tracking_)
        SetPosition(next);
    cvAwtPostControlEvent(peer(), CvNativeEventCode::CtrlAdjustment, CvCoalesce::Yes,
                          static_cast<int32_t>(adjustment), next);
}

bool CAwtScrollBarWnd::OnEvent(const platform::Event& event) {
    return OfferToPeer(event) || ScrollBar::OnEvent(event);
}
