// Scrollbars: a platform scroll bar that moves by Java's increments, and only when Java's value
// says so.

#include <memory>
#include <new>

#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/controls/control_args.h"
#include "libjava/awt/peers/controls/control_wnds.h"

namespace {

using Error = CvAwtPeerError;

/// A scrollbar's preferred and least size: this thick, and this long.
constexpr int32_t kScrollbarThickness = 16;
constexpr int32_t kScrollbarLength = 100;

CAwtScrollBarWnd* BarOf(CvAwtPeer& peer) {
    return dynamic_cast<CAwtScrollBarWnd*>(cvAwtPeerWindow(peer));
}

Error Size(CvAwtPeer& peer, int32_t& width, int32_t& height) {
    const CAwtScrollBarWnd* bar = BarOf(peer);
    if (!bar)
        return Error::None;
    const bool vertical = bar->axis() == platform::Axis::Vertical;
    width = vertical ? kScrollbarThickness : kScrollbarLength;
    height = vertical ? kScrollbarLength : kScrollbarThickness;
    return Error::None;
}

Error SetValues(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtScrollBarWnd* bar = BarOf(peer))
        bar->SetJavaValues(args.words[0], args.words[1], args.words[2], args.words[3]);
    return Error::None;
}

Error SetLineIncrement(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtScrollBarWnd* bar = BarOf(peer))
        bar->SetLineIncrement(args.words[0]);
    return Error::None;
}

Error SetPageIncrement(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtScrollBarWnd* bar = BarOf(peer))
        bar->SetPageIncrement(args.words[0]);
    return Error::None;
}

void InitScrollbar(CvAwtPeerOps& ops) {
    ops.setForeground = cvAwtWindowSetForeground;
    ops.setBackground = cvAwtWindowSetBackground;
    ops.getPreferredSize = Size;
    ops.getMinimumSize = Size;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetValues)) = SetValues;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetLineIncrement)) = SetLineIncrement;
    ops.slot(cvAwtSlotOf(CvAwtControlSlot::SetPageIncrement)) = SetPageIncrement;
}

}  // namespace

const CvAwtPeerType kCvScrollbarType{&kCvComponentType, InitScrollbar};

CvAwtPeerError cvAwtScrollbarCreate(CvAwtPeer& peer, const CvAwtScrollbarArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    auto bar = std::unique_ptr<CAwtScrollBarWnd>(new (std::nothrow) CAwtScrollBarWnd{
        *parent, args.orientation != 0 ? platform::Axis::Vertical : platform::Axis::Horizontal,
        peer.handle.word, cvAwtPlatformColour(common.foreground),
        cvAwtPlatformColour(common.background)});
    if (bar) {
        bar->SetJavaValues(args.value, args.visible, args.minimum, args.maximum);
        bar->SetLineIncrement(args.lineIncrement);
        bar->SetPageIncrement(args.pageIncrement);
    }
    return cvAwtInstallControl(peer, std::move(bar), common);
}
