// Scroll panes: a container whose window shows the platform's scroll bars for its one child.

#include <memory>
#include <new>

#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/controls/control_args.h"
#include "libjava/awt/peers/controls/scroll_pane_wnd.h"

namespace {

using Error = CvAwtPeerError;
using platform::Axis;

/// The words of slot 21's answer.
enum InsetWord : uint8_t { kLeftWord, kTopWord, kRightWord, kBottomWord };

CAwtScrollPaneWnd* PaneOf(CvAwtPeer& peer) {
    return dynamic_cast<CAwtScrollPaneWnd*>(cvAwtPeerWindow(peer));
}

Axis AxisOf(int32_t orientation) {
    return orientation != 0 ? Axis::Vertical : Axis::Horizontal;
}

Error GetInsets(CvAwtPeer& peer, CvAwtOpArgs& args) {
    const CAwtScrollPaneWnd* pane = PaneOf(peer);
    const CvAwtPaneInsets insets = pane ? pane->Insets() : CvAwtPaneInsets{};
    args.words[kLeftWord] = insets.left;
    args.words[kTopWord] = insets.top;
    args.words[kRightWord] = insets.right;
    args.words[kBottomWord] = insets.bottom;
    return Error::None;
}

Error SetUnitIncrement(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtScrollPaneWnd* pane = PaneOf(peer))
        pane->SetUnitIncrement(AxisOf(args.words[0]), args.words[1]);
    return Error::None;
}

Error SetValue(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtScrollPaneWnd* pane = PaneOf(peer))
        pane->SetValue(AxisOf(args.words[0]), args.words[1]);
    return Error::None;
}

Error BarThickness(CvAwtPeer&, CvAwtOpArgs& args) {
    args.words[0] = platform::kScrollBarThickness;
    return Error::None;
}

Error SetScrollPosition(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtScrollPaneWnd* pane = PaneOf(peer))
        pane->SetScrollPosition(args.words[0], args.words[1]);
    return Error::None;
}

Error ChildResized(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtScrollPaneWnd* pane = PaneOf(peer))
        pane->ChildResized(args.words[0], args.words[1]);
    return Error::None;
}

void InitScrollPane(CvAwtPeerOps& ops) {
    ops.setForeground = cvAwtWindowSetForeground;
    ops.setBackground = cvAwtWindowSetBackground;
    ops.slot(CvAwtSlot::GetInsets) = GetInsets;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetUnitIncrement)) = SetUnitIncrement;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetValue)) = SetValue;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::GetHScrollbarHeight)) = BarThickness;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::GetVScrollbarWidth)) = BarThickness;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetScrollPosition)) = SetScrollPosition;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::ChildResized)) = ChildResized;
}

}  // namespace

const CvAwtPeerType kCvScrollPaneType{&kCvContainerType, InitScrollPane};

// Java counts the pane's coordinates from its outer corner, the child's window from inside the
// border: the origin is minus the border.
CvAwtPeerError cvAwtScrollPaneCreate(CvAwtPeer& peer, const CvAwtScrollPaneArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    auto pane = std::unique_ptr<CAwtScrollPaneWnd>(new (std::nothrow) CAwtScrollPaneWnd{
        *parent, peer.handle.word, args.policy, cvAwtPlatformColour(common.foreground),
        cvAwtPlatformColour(common.background)});
    if (!pane)
        return Error::OutOfMemoryError;
    CAwtScrollPaneWnd& made = *pane;
    pane->SetUnitIncrement(Axis::Horizontal, args.horizontalUnitIncrement);
    pane->SetUnitIncrement(Axis::Vertical, args.verticalUnitIncrement);
    made.Show(false);
    const uint32_t id = cvAwtWindowId(made);
    if (id == 0)
        return Error::OutOfMemoryError;
    const CvAwtWindowSurface& parentSurface = *common.parent->surface;
    made.SetBounds({cvAwtClampToInt(int64_t{common.x} + parentSurface.originX),
                    cvAwtClampToInt(int64_t{common.y} + parentSurface.originY),
                    std::max(common.width, 0), std::max(common.height, 0)});
    made.Enable(common.enabled);
    made.BringToTop();
    constexpr int32_t kOrigin = -CAwtScrollPaneWnd::kBorder;
    peer.surface = std::unique_ptr<CvAwtWindowSurface>(new (std::nothrow) CvAwtWindowSurface{
        std::move(pane), id, nullptr, common.foreground, common.background, common.keyBinding,
        kOrigin, kOrigin, false, false});
    if (!peer.surface) {
        cvAwtForgetWindow(id);
        return Error::OutOfMemoryError;
    }
    if (common.visible) {
        made.Show(true);
        cvAwtRepaintNow(made);
    }
    return Error::None;
}
