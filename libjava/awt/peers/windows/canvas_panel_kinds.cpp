// Canvases and panels: self-drawn child windows of their container, the panel clipping its own
// children.

#include <memory>
#include <new>

#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/create_args.h"
#include "libjava/awt/peers/windows/canvas_wnd.h"

namespace {

using Error = CvAwtPeerError;

void InitColours(CvAwtPeerOps& ops) {
    ops.setForeground = cvAwtWindowSetForeground;
    ops.setBackground = cvAwtWindowSetBackground;
}

// The two differ only in whether the window clips its children, which every platform window does.
Error CreateCanvasWindow(CvAwtPeer& peer, const CvAwtCreateArgs& args) {
    // A missing parent and a parent without a window end the same way, before anything is made.
    CvAwtPeer* parent = args.parent;
    platform::Window* parentWindow = parent ? cvAwtPeerWindow(*parent) : nullptr;
    if (!parentWindow)
        return Error::NullPointerException;
    auto window = std::unique_ptr<CAwtCanvasWnd>(new (std::nothrow) CAwtCanvasWnd{
        *parentWindow, peer.handle.word, cvAwtPlatformColour(args.foreground),
        cvAwtPlatformColour(args.background)});
    if (!window)
        return Error::OutOfMemoryError;
    CAwtCanvasWnd& made = *window;
    // Stays hidden while it is placed and stacked; it is shown at the end, and only if the
    // arguments ask for it.
    made.Show(false);
    // From here on, a failure must also forget the id.
    const uint32_t id = cvAwtWindowId(made);
    if (id == 0)
        return Error::OutOfMemoryError;
    const CvAwtWindowSurface& parentSurface = *parent->surface;
    // The sums are made in 64 bits, since 2147483647 + 10 does not fit in 32. Negative sizes
    // become 0.
    made.SetBounds({cvAwtClampToInt(int64_t{args.x} + parentSurface.originX),
                    cvAwtClampToInt(int64_t{args.y} + parentSurface.originY),
                    std::max(args.width, 0), std::max(args.height, 0)});
    made.Enable(args.enabled);
    // A sibling that has no window counts as none, and the new window goes on top.
    if (platform::Window* sibling = args.sibling ? cvAwtPeerWindow(*args.sibling) : nullptr)
        made.PlaceBelow(*sibling);
    else
        made.BringToTop();
    // The surface takes over the window, and the reference made stays valid because the object
    // itself does not move. If the allocation fails, the initialiser is not run, so the local
    // pointer still owns the window and destroys it on return.
    peer.surface = std::unique_ptr<CvAwtWindowSurface>(new (std::nothrow) CvAwtWindowSurface{
        std::move(window), id, nullptr, args.foreground, args.background, args.keyBinding});
    if (!peer.surface) {
        cvAwtForgetWindow(id);
        return Error::OutOfMemoryError;
    }
    // Comes last, so the first repaint happens with the peer's surface in place.
    if (args.visible) {
        made.Show(true);
        cvAwtRepaintNow(made);
    }
    return Error::None;
}

}  // namespace

// Canvas and panel share the colour operations and differ in their base type, component against
// container.
const CvAwtPeerType kCvCanvasType{&kCvComponentType, InitColours};
const CvAwtPeerType kCvPanelType{&kCvContainerType, InitColours};

CvAwtPeerError cvAwtInvoke(CvAwtCreateRoutine routine, CvAwtPeer& peer,
                           const CvAwtCreateArgs& args) {
    return routine(peer, args);
}

CvAwtPeerError cvAwtCanvasCreate(CvAwtPeer& peer, const CvAwtCreateArgs& args) {
    return cvAwtInvoke(CreateCanvasWindow, peer, args);
}

CvAwtPeerError cvAwtPanelCreate(CvAwtPeer& peer, const CvAwtCreateArgs& args) {
    return cvAwtInvoke(CreateCanvasWindow, peer, args);
}
