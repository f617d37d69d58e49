// Top-level windows (the slots that the window kind changes) and the applet's frame, which is a
// window kind living inside the browser's page window.

#include <memory>
#include <new>

#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/create_args.h"
#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "libjava/awt/peers/windows/applet_frame_wnd.h"

namespace {

using Error = CvAwtPeerError;

/// The applet frame's colours: black on grey.
constexpr CvJavaRgb kFrameForeground = 0x000000;
constexpr uint32_t kFrameBackground = 0x999999;

// A top-level window lies in screen coordinates: neither the parent nor the offsets count.
Error WindowSetBounds(CvAwtPeer& peer, CvAwtPeer* /*parent*/, int32_t x, int32_t y, int32_t width,
                      int32_t height) {
    platform::Window* window = cvAwtPeerWindow(peer);
    if (!window)
        return Error::None;
    const platform::Rect bounds = {x, y, std::max(width, 0), std::max(height, 0)};
    if (auto* topLevel = dynamic_cast<CAwtTopLevelWnd*>(window))
        topLevel->Place(bounds);
    else
        window->SetBounds(bounds);
    cvAwtRepaintNow(*window);
    return Error::None;
}

// Showing a top-level window brings it to the front and activates it.
Error WindowSetVisible(CvAwtPeer& peer, bool visible) {
    platform::Window* window = cvAwtPeerWindow(peer);
    if (auto* topLevel = dynamic_cast<CAwtTopLevelWnd*>(window))
        topLevel->ShowWindow(visible);
    else if (window) {
        window->Show(visible);
        if (visible)
            cvAwtRepaintNow(*window);
    }
    return Error::None;
}

Error ToFront(CvAwtPeer& peer, CvAwtOpArgs&) {
    if (platform::Window* window = cvAwtPeerWindow(peer)) {
        window->BringToTop();
        cvAwtRepaintNow(*window);
        if (auto* topLevel = dynamic_cast<CAwtTopLevelWnd*>(window))
            topLevel->Activate();
    }
    return Error::None;
}

Error ToBack(CvAwtPeer& peer, CvAwtOpArgs&) {
    if (platform::Window* window = cvAwtPeerWindow(peer))
        window->SendToBack();
    return Error::None;
}

void InitWindow(CvAwtPeerOps& ops) {
    ops.setBounds = WindowSetBounds;
    ops.setVisible = WindowSetVisible;
    ops.setForeground = cvAwtWindowSetForeground;
    ops.setBackground = cvAwtWindowSetBackground;
    ops.finalize = cvAwtDisposeWindow;
    ops.slot(CvAwtSlot::ToFront) = ToFront;
    ops.slot(CvAwtSlot::ToBack) = ToBack;
}

// The browser places the applet's frame; Java moves and colours nothing of it.
Error IgnoreBounds(CvAwtPeer&, CvAwtPeer*, int32_t, int32_t, int32_t, int32_t) {
    return Error::None;
}
Error IgnoreColour(CvAwtPeer&, CvJavaRgb) {
    return Error::None;
}
Error IgnoreOrder(CvAwtPeer&, CvAwtOpArgs&) {
    return Error::None;
}
Error NoInsets(CvAwtPeer&, CvAwtOpArgs& args) {
    for (int32_t& word : args.words)
        word = 0;
    return Error::None;
}

// The status text, each character cut to its low 8 bits as the page shows it.
Error cvAwtAppletFrameSetStatus(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (auto* window = dynamic_cast<CAwtAppletFrameWnd*>(cvAwtPeerWindow(peer))) {
        std::string status;
        status.reserve(args.text.size());
        for (const char16_t c : args.text)
            status += static_cast<char>(c & 0xff);
        window->SetStatus(std::move(status));
    }
    return Error::None;
}

void InitAppletFrame(CvAwtPeerOps& ops) {
    ops.setBounds = IgnoreBounds;
    ops.setForeground = IgnoreColour;
    ops.setBackground = IgnoreColour;
    ops.slot(CvAwtSlot::GetInsets) = NoInsets;
    ops.slot(CvAwtSlot::ToFront) = IgnoreOrder;
    ops.slot(CvAwtSlot::ToBack) = IgnoreOrder;
    ops.slot(CvAwtSlot::SetStatus) = cvAwtAppletFrameSetStatus;
}

}  // namespace

const CvAwtPeerType kCvWindowType{&kCvContainerType, InitWindow};
const CvAwtPeerType kCvAppletFrameType{&kCvWindowType, InitAppletFrame};

CvAwtPeerError cvAwtAppletFrameCreate(CvAwtPeer& peer, const CvAwtAppletFrameArgs& args) {
    platform::Window* browser = cvAwtFindWindow(args.browserWindow);
    if (!browser)
        return Error::NoBrowserWindow;
    auto window = std::unique_ptr<CAwtAppletFrameWnd>(new (std::nothrow) CAwtAppletFrameWnd{
        *browser, peer.handle.word, cvAwtPlatformColour(kFrameForeground),
        cvAwtPlatformColour(static_cast<CvJavaRgb>(kFrameBackground))});
    if (!window)
        return Error::OutOfMemoryError;
    CAwtAppletFrameWnd& made = *window;
    made.SetBounds({args.x, args.y, std::max(args.width, 0), std::max(args.height, 0)});
    const uint32_t id = cvAwtWindowId(made);
    if (id == 0)
        return Error::OutOfMemoryError;
    peer.surface = std::unique_ptr<CvAwtWindowSurface>(new (std::nothrow) CvAwtWindowSurface{
        std::move(window), id, nullptr, 0, 0, args.keyBinding});
    if (!peer.surface) {
        cvAwtForgetWindow(id);
        return Error::OutOfMemoryError;
    }
    cvAwtRepaintNow(made);
    return Error::None;
}
