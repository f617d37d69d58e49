// The frame and dialog kinds, and the creation of every top-level kind.

#include <memory>
#include <new>

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/toplevel/modal_dialogs.h"
#include "libjava/awt/peers/toplevel/top_level_create.h"
#include "libjava/awt/peers/toplevel/top_level_wnd.h"

namespace {

using Error = CvAwtPeerError;
namespace Slot = CvAwtTopLevelSlot;

enum class Shape { Window, Frame, Dialog };

// Null both when the peer has no window and when its window is of another class, so callers need
// one test for the two cases.
CAwtTopLevelWnd* TopLevelOf(CvAwtPeer& peer) {
    return dynamic_cast<CAwtTopLevelWnd*>(cvAwtPeerWindow(peer));
}

// The insets as the window is decorated now; the origin then counts from the outer corner.
Error GetInsets(CvAwtPeer& peer, CvAwtOpArgs& args) {
    // Cleared before the window is looked up, so a peer without a top-level window answers four
    // zero insets and not whatever the caller left in the words.
    for (int32_t& word : args.words)
        word = 0;
    CAwtTopLevelWnd* window = TopLevelOf(peer);
    if (!window)
        return Error::None;
    const CvAwtInsets insets = cvAwtInsetsOf(window->decoration());
    args.words[0] = insets.left;
    args.words[1] = insets.top;
    args.words[2] = insets.right;
    args.words[3] = insets.bottom;
    // Ends the provisional origin that Create gave a frame; from here on the origin is 0, 0.
    peer.surface->originX = 0;
    peer.surface->originY = 0;
    return Error::None;
}

Error SetTitle(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtTopLevelWnd* window = TopLevelOf(peer))
        window->SetTitle(cvAwtUtf8Of(args.text));
    return Error::None;
}

Error SetResizable(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtTopLevelWnd* window = TopLevelOf(peer))
        window->SetResizable(args.words[0] != 0);
    return Error::None;
}

// Accepts the request and leaves the window as it is.
Error NoIcon(CvAwtPeer&, CvAwtOpArgs&) {
    return Error::None;
}

// The menu bar window takes the bar; the insets are asked for anew, as Java lays out after it.
Error SetMenuBar(CvAwtPeer& peer, CvAwtOpArgs& args) {
    auto* frame = dynamic_cast<CAwtFrameWnd*>(cvAwtPeerWindow(peer));
    if (!frame)
        return Error::None;
    frame->SetMenuBar(args.other);
    // The four insets land in this local record and are dropped. What stays of the call is its
    // side effect, the surface's origin set back to 0.
    CvAwtOpArgs insets;
    return GetInsets(peer, insets);
}

// Frames and dialogs share slot numbers: 27 is the icon here but the resizable flag in InitDialog.
// A slot constant therefore fits only peers of its own kind.
void InitFrame(CvAwtPeerOps& ops) {
    ops.slot(CvAwtSlot::GetInsets) = GetInsets;
    ops.slot(Slot::kSetTitle) = SetTitle;
    ops.slot(Slot::kFrameSetIcon) = NoIcon;
    ops.slot(Slot::kFrameSetMenuBar) = SetMenuBar;
    ops.slot(Slot::kFrameSetResizable) = SetResizable;
}

// A modal dialog is shown and hidden by deferred calls, outside the Java call; the shown flag
// keeps a second request from queueing a second run.
Error DialogSetVisible(CvAwtPeer& peer, bool visible) {
    CAwtTopLevelWnd* window = TopLevelOf(peer);
    if (!window)
        return Error::None;
    CvAwtWindowSurface& surface = *peer.surface;
    if (!surface.modal) {
        window->ShowWindow(visible);
        return Error::None;
    }
    // The flag holds the last request, not what is on the screen: show, show, hide queues one run
    // and one end, and a hide before any show queues nothing.
    if (visible == surface.modalShown)
        return Error::None;
    surface.modalShown = visible;
    cvQueueDeferredCall(cvNewDeferredCall(&peer, visible ? cvAwtModalRun : cvAwtModalEnd));
    cvAwtArmHostTimer();
    return Error::None;
}

// Java may make a dialog modal, or not, after its peer was made; a dialog that shows keeps the
// way it was shown.
Error DialogSetModal(CvAwtPeer& peer, CvAwtOpArgs& args) {
    CAwtTopLevelWnd* window = TopLevelOf(peer);
    // Both tests are needed: between the request and the deferred run the window is still hidden
    // while modalShown is already true, and changing the mode then would send the later hide down
    // the wrong path.
    if (!window || window->IsShown() || peer.surface->modalShown)
        return Error::None;
    peer.surface->modal = args.words[0] != 0;
    return Error::None;
}

// The modal state ends before the window goes, or the windows that it disabled would stay so.
Error DialogDispose(CvAwtPeer& peer) {
    // Queued calls carry this peer's address, so they go first; a run left in the queue could
    // otherwise reach the peer after its disposal.
    cvDropDeferredCalls(peer);
    cvAwtEndModalStateOf(peer);
    if (peer.surface)
        peer.surface->modalShown = false;
    return cvAwtDisposeWindow(peer);
}

void InitDialog(CvAwtPeerOps& ops) {
    ops.setVisible = DialogSetVisible;
    ops.dispose = DialogDispose;
    // Finalizing takes the same path as dispose, so a dialog that was never disposed still gives
    // back the windows it disabled.
    ops.finalize = DialogDispose;
    ops.slot(CvAwtSlot::GetInsets) = GetInsets;
    ops.slot(Slot::kSetTitle) = SetTitle;
    ops.slot(Slot::kDialogSetResizable) = SetResizable;
    ops.slot(Slot::kDialogSetModal) = DialogSetModal;
}

// Builds the window hidden, sets it up, gets its id, hands it to a new surface and only then shows
// it. Until the surface takes it, the local unique_ptr owns the window, so each early return
// destroys it.
Error Create(CvAwtPeer& peer, const CvAwtTopLevelArgs& args, Shape shape) {
    const CvAwtDecoration decoration{.caption = shape != Shape::Window,
                                     .resizable = shape != Shape::Window && args.resizable};
    const uint32_t foreground = cvAwtPlatformColour(args.foreground);
    const uint32_t background = cvAwtPlatformColour(args.background);
    std::unique_ptr<CAwtTopLevelWnd> window;
    // Bare windows and frames share one class and differ here only in their decoration.
    if (shape == Shape::Dialog)
        window.reset(new (std::nothrow)
                         CAwtDialogWnd{peer.handle.word, foreground, background, decoration});
    else
        window.reset(new (std::nothrow)
                         CAwtFrameWnd{peer.handle.word, foreground, background, decoration});
    if (!window)
        return Error::OutOfMemoryError;
    CAwtTopLevelWnd& made = *window;
    made.Show(false);
    if (shape != Shape::Window)
        made.SetTitle(cvAwtUtf8Of(args.title));
    // Negative sizes become 0: a width of -5 is placed as 0, while x and y may stay negative.
    made.Place({args.x, args.y, std::max(args.width, 0), std::max(args.height, 0)});
    made.Enable(args.enabled);
    const uint32_t id = cvAwtWindowId(made);
    if (id == 0)
        return Error::OutOfMemoryError;
    const CvAwtInsets insets = cvAwtInsetsOf(decoration);
    // With a left inset of 4, a frame's originX starts at 10 + 4 = 14; GetInsets later resets it
    // to 0. Other shapes start at 0.
    const int32_t originX = shape == Shape::Frame ? kCvFrameFirstOffset + insets.left : 0;
    const int32_t originY = shape == Shape::Frame ? kCvFrameFirstOffset + insets.top : 0;
    // If this allocation fails, nothing has been moved out of `window`, so it still owns the
    // window and destroys it on return.
    peer.surface = std::unique_ptr<CvAwtWindowSurface>(new (std::nothrow) CvAwtWindowSurface{
        std::move(window), id, nullptr, args.foreground, args.background, args.keyBinding, originX,
        originY, shape == Shape::Dialog && args.modal, false});
    if (!peer.surface) {
        // The id already refers to the window, so it must be withdrawn before the window is
        // destroyed.
        cvAwtForgetWindow(id);
        return Error::OutOfMemoryError;
    }
    peer.surface->created = true;
    // Goes through the peer's own operation, so a modal dialog created visible is queued as a
    // modal run and not simply shown. It must follow the surface's installation, because
    // DialogSetVisible reads the surface.
    if (args.visible)
        (void)peer.ops->setVisible(peer, true);
    return Error::None;
}

}  // namespace

// Each type names the type it builds on and the function that fills in its own operations; the
// standard frame adds none to the frame's.
const CvAwtPeerType kCvFrameType{&kCvWindowType, InitFrame};
const CvAwtPeerType kCvStdFrameType{&kCvFrameType, nullptr};
const CvAwtPeerType kCvDialogType{&kCvWindowType, InitDialog};

CvAwtPeerError cvAwtWindowCreate(CvAwtPeer& peer, const CvAwtTopLevelArgs& args) {
    return Create(peer, args, Shape::Window);
}

CvAwtPeerError cvAwtFrameCreate(CvAwtPeer& peer, const CvAwtTopLevelArgs& args) {
    return Create(peer, args, Shape::Frame);
}

CvAwtPeerError cvAwtDialogCreate(CvAwtPeer& peer, const CvAwtTopLevelArgs& args) {
    return Create(peer, args, Shape::Dialog);
}
