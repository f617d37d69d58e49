#include "libjava/awt/peers/controls/scroll_pane_wnd.h"

#include <algorithm>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/controls/control_wnds.h"
#include "platform/draw_context.h"

namespace {

using platform::Axis;
using platform::ScrollAction;

CvAwtScrollbarPolicy PolicyOf(int32_t policy) {
    switch (policy) {
    case static_cast<int32_t>(CvAwtScrollbarPolicy::Always): return CvAwtScrollbarPolicy::Always;
    case static_cast<int32_t>(CvAwtScrollbarPolicy::Never): return CvAwtScrollbarPolicy::Never;
    default: return CvAwtScrollbarPolicy::AsNeeded;
    }
}

int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A page larger than its range: the platform hides such a bar.
constexpr CvAwtPaneBar kHiddenBar{.minimum = 0, .maximum = 1, .page = 2};

}  // namespace

CAwtScrollPaneWnd::CAwtScrollPaneWnd(platform::Window& parent, int32_t peer, int32_t policy,
                                     uint32_t foreground, uint32_t background)
    : DrawnWindow{parent},
      CvAwtWindowClass{peer, foreground, background},
      policy_{PolicyOf(policy)} {
    SetBorder(kBorder);
    if (policy_ == CvAwtScrollbarPolicy::Always) {
        ShowScrollBar(Axis::Horizontal, true);
        ShowScrollBar(Axis::Vertical, true);
    }
}

CAwtScrollPaneWnd::~CAwtScrollPaneWnd() {
    Destroy();
}

void CAwtScrollPaneWnd::SetUnitIncrement(Axis which, int32_t increment) {
    state(which).unitIncrement = increment;
}

int32_t CAwtScrollPaneWnd::unitIncrement(Axis which) const {
    return state(which).unitIncrement;
}

const CvAwtPaneBar& CAwtScrollPaneWnd::bar(Axis which) const {
    return state(which).bar;
}

bool CAwtScrollPaneWnd::shown(Axis which) const {
    return state(which).shown;
}

void CAwtScrollPaneWnd::SetValue(Axis which, int32_t value) {
    SetPosition(which, std::min(value, state(which).bar.maximum));
}

void CAwtScrollPaneWnd::SetScrollPosition(int32_t x, int32_t y) {
    SetPosition(Axis::Horizontal, x);
    SetPosition(Axis::Vertical, y);
}

void CAwtScrollPaneWnd::ChildResized(int32_t width, int32_t height) {
    h_.childLength = width;
    v_.childLength = height;
    Layout();
}

CvAwtPaneInsets CAwtScrollPaneWnd::Insets() const {
    return {.left = kBorder,
            .top = kBorder,
            .right = v_.shown ? platform::kScrollBarThickness : kBorder,
            .bottom = h_.shown ? platform::kScrollBarThickness : kBorder};
}

// The available sizes subtract the border once beside a bar, as the insets that Java sees do.
void CAwtScrollPaneWnd::Layout() {
    if (layingOut_)
        return;
    layingOut_ = true;
    const platform::Rect outer = Bounds();
    const int64_t childWidth = h_.childLength;
    const int64_t childHeight = v_.childLength;
    const int64_t besideBar = int64_t{outer.width} - platform::kScrollBarThickness - kBorder;
    const int64_t aboveBar = int64_t{outer.height} - platform::kScrollBarThickness - kBorder;
    int64_t width = int64_t{outer.width} - 2 * kBorder;
    int64_t height = int64_t{outer.height} - 2 * kBorder;
    if (policy_ == CvAwtScrollbarPolicy::Never) {
        SetBar(Axis::Horizontal, kHiddenBar, false);
        SetBar(Axis::Vertical, kHiddenBar, false);
        h_.shown = v_.shown = false;
        layingOut_ = false;
        return;
    }
    bool horizontal = true;
    bool vertical = true;
    if (policy_ == CvAwtScrollbarPolicy::AsNeeded) {
        horizontal = width < childWidth;
        vertical = false;
        if (height < childHeight) {
            vertical = true;
            horizontal = horizontal || besideBar < childWidth;
        } else if (horizontal) {
            vertical = aboveBar < childHeight;
        }
    }
    if (vertical)
        width = besideBar;
    if (horizontal)
        height = aboveBar;
    CvAwtPaneBar across = h_.bar;
    across.minimum = 0;
    across.maximum = Saturate(childWidth - 1);
    across.page = Saturate(width);
    CvAwtPaneBar down = v_.bar;
    down.minimum = 0;
    down.maximum = Saturate(childHeight - 1);
    down.page = Saturate(height);
    SetBar(Axis::Horizontal, across, horizontal);
    SetBar(Axis::Vertical, down, vertical);
    h_.shown = horizontal;
    v_.shown = vertical;
    layingOut_ = false;
}

void CAwtScrollPaneWnd::OnScroll(Axis which, ScrollAction action, int32_t position) {
    const CvAwtPaneBar& bar = state(which).bar;
    const int64_t unit = state(which).unitIncrement;
    int64_t wanted = bar.position;
    CvAwtAdjustment adjustment = CvAwtAdjustment::Track;
    switch (action) {
    case ScrollAction::LineBack:
        wanted -= unit;
        adjustment = CvAwtAdjustment::LineUp;
        break;
    case ScrollAction::LineForward:
        wanted += unit;
        adjustment = CvAwtAdjustment::LineDown;
        break;
    case ScrollAction::PageBack:
        wanted -= bar.page;
        adjustment = CvAwtAdjustment::PageUp;
        break;
    case ScrollAction::PageForward:
        wanted += bar.page;
        adjustment = CvAwtAdjustment::PageDown;
        break;
    case ScrollAction::Track: wanted = int64_t{position} + bar.minimum; break;
    default: return;
    }
    // Java moves its child to the position it hears, so it must not pass the last full page
    // where the bar itself stops.
    const int32_t next = cvAwtClampScroll(Saturate(wanted), bar.minimum, bar.maximum, bar.page);
    if (next != bar.position) {
        constexpr int32_t kNoKey = -1;
        constexpr int32_t kHorizontal = 0;
        constexpr int32_t kVertical = 1;
        (void)cvPostNativeEvent({.target = peer(),
                                 .code = CvNativeEventCode::CtrlAdjustment,
                                 .x = which == Axis::Vertical ? kVertical : kHorizontal,
                                 .keycode = kNoKey,
                                 .keychar = kNoKey,
                                 .data1 = static_cast<int32_t>(adjustment),
                                 .data2 = next},
                                CvCoalesce::Yes);
    }
    SetPosition(which, next);
}

bool CAwtScrollPaneWnd::OnEvent(const platform::Event& event) {
    const bool taken = DrawnWindow::OnEvent(event);
    if (event.kind == platform::EventKind::Size)
        Layout();
    return taken;
}

void CAwtScrollPaneWnd::OnPaint(platform::DrawContext& context, const platform::Rect& area) {
    context.Fill(area, cvAwtDrawColour(background()));
}

void CAwtScrollPaneWnd::OnVScroll(ScrollAction action, int position) {
    OnScroll(Axis::Vertical, action, position);
}

void CAwtScrollPaneWnd::OnHScroll(ScrollAction action, int position) {
    OnScroll(Axis::Horizontal, action, position);
}

void CAwtScrollPaneWnd::SetBar(Axis which, CvAwtPaneBar bar, bool needed) {
    state(which).bar = bar;
    // Without being needed, a bar shows only while its page leaves something to scroll.
    ShowScrollBar(which, needed || int64_t{bar.page} <= int64_t{bar.maximum} - bar.minimum);
    SetPosition(which, bar.position);
}

void CAwtScrollPaneWnd::SetPosition(Axis which, int32_t position) {
    CvAwtPaneBar& bar = state(which).bar;
    bar.position = cvAwtClampScroll(position, bar.minimum, bar.maximum, bar.page);
    SetScrollInfo(which, Saturate(int64_t{bar.position} - bar.minimum), bar.page,
                  Saturate(int64_t{bar.maximum} - bar.minimum + 1));
}
