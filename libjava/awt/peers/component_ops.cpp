// The operations that every component kind starts with (slots 1 to 19) and those of containers
// (20 to 23): the roots of the tree of peer types.

#include "libjava/awt/peers/component_ops.h"

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/toplevel/modal_dialogs.h"
#include "libjava/awt/peers/windows/awt_window.h"
#include "platform/drawn_window.h"

namespace {

using Error = CvAwtPeerError;

constexpr std::string_view kEmptyTextStandIn = "1";

CvAwtWindowSurface* SurfaceOf(CvAwtPeer& peer) {
    return peer.surface.get();
}

Error SetVisible(CvAwtPeer& peer, bool visible) {
    if (platform::Window* window = cvAwtPeerWindow(peer)) {
        window->Show(visible);
        if (visible)
            cvAwtRepaintNow(*window);
    }
    return Error::None;
}

Error SetEnabled(CvAwtPeer& peer, bool enabled) {
    if (platform::Window* window = cvAwtPeerWindow(peer))
        window->Enable(enabled);
    return Error::None;
}

Error Repaint(CvAwtPeer& peer, int32_t /*time*/, int32_t x, int32_t y, int32_t width,
              int32_t height) {
    const int64_t right = int64_t{x} + width;
    const int64_t bottom = int64_t{y} + height;
    cvAwtPostUpdate(peer, x, y, cvAwtClampToInt(right), cvAwtClampToInt(bottom));
    return Error::None;
}

Error Invalidate(CvAwtPeer& peer) {
    if (auto* drawn = dynamic_cast<platform::DrawnWindow*>(cvAwtPeerWindow(peer)))
        drawn->Invalidate();
    return Error::None;
}

Error SetBounds(CvAwtPeer& peer, CvAwtPeer* parent, int32_t x, int32_t y, int32_t width,
                int32_t height) {
    platform::Window* window = cvAwtPeerWindow(peer);
    if (!window)
        return Error::None;
    const CvAwtWindowSurface* parentSurface = parent ? SurfaceOf(*parent) : nullptr;
    const int32_t ox = parentSurface ? parentSurface->originX : 0;
    const int32_t oy = parentSurface ? parentSurface->originY : 0;
    window->SetBounds({cvAwtClampToInt(int64_t{x} + ox), cvAwtClampToInt(int64_t{y} + oy),
                       std::max(width, 0), std::max(height, 0)});
    cvAwtRepaintNow(*window);
    return Error::None;
}

Error GetLocationOnScreen(CvAwtPeer& peer, int32_t& x, int32_t& y) {
    x = y = 0;
    if (platform::Window* window = cvAwtPeerWindow(peer)) {
        const platform::Point corner = window->Parent()
                                           ? window->Parent()->ToScreen(window->Bounds().origin())
                                           : window->Bounds().origin();
        x = corner.x;
        y = corner.y;
    }
    return Error::None;
}

Error NoSize(CvAwtPeer&, int32_t& width, int32_t& height) {
    width = height = -1;
    return Error::None;
}

Error SetForeground(CvAwtPeer& peer, CvJavaRgb rgb) {
    if (CvAwtWindowSurface* surface = SurfaceOf(peer))
        surface->foreground = rgb;
    return Error::None;
}

Error SetBackground(CvAwtPeer& peer, CvJavaRgb rgb) {
    if (CvAwtWindowSurface* surface = SurfaceOf(peer))
        surface->background = rgb;
    return Error::None;
}

// The int is the font's size: the device font of that family and size comes from the font cache.
Error SetFont(CvAwtPeer& peer, int32_t font, std::u16string_view family, int32_t size) {
    CvAwtWindowSurface* surface = SurfaceOf(peer);
    if (!surface)
        return Error::None;
    if (std::shared_ptr<CvAwtDeviceFont> device = cvAwtDeviceFontFor(font, family, size)) {
        surface->font = device;
        if (surface->window)
            cvAwtSetWindowFont(*surface->window, *device);
    }
    return Error::None;
}

Error Nothing(CvAwtPeer&) {
    return Error::None;
}

Error NoCursor(CvAwtPeer&, int32_t) {
    return Error::None;
}

Error RequestFocus(CvAwtPeer& peer) {
    if (platform::Window* window = cvAwtPeerWindow(peer)) {
        window->SetFocus();
        if (auto* drawn = dynamic_cast<platform::DrawnWindow*>(window))
            drawn->Validate();
    }
    return Error::None;
}

bool No(CvAwtPeer&) {
    return false;
}

Error KindNothing(CvAwtPeer&, CvAwtOpArgs&) {
    return Error::None;
}

Error NoInsets(CvAwtPeer&, CvAwtOpArgs& args) {
    for (int32_t& word : args.words)
        word = 0;
    return Error::None;
}

void InitComponent(CvAwtPeerOps& ops) {
    ops.setVisible = SetVisible;
    ops.setEnabled = SetEnabled;
    ops.repaint = Repaint;
    ops.invalidate = Invalidate;
    ops.setBounds = SetBounds;
    ops.getLocationOnScreen = GetLocationOnScreen;
    ops.getPreferredSize = NoSize;
    ops.getMinimumSize = NoSize;
    ops.dispose = cvAwtDisposeWindow;
    ops.setForeground = SetForeground;
    ops.setBackground = SetBackground;
    ops.setFont = SetFont;
    ops.setCursor = NoCursor;
    ops.requestFocus = RequestFocus;
    ops.isFocusTraversable = No;
    ops.isDoubleBuffered = No;
    ops.lock = Nothing;
    ops.unlock = Nothing;
    ops.finalize = cvAwtDisposeWindow;
}

void InitContainer(CvAwtPeerOps& ops) {
    ops.slot(CvAwtSlot::ChildAdded) = KindNothing;
    ops.slot(CvAwtSlot::GetInsets) = NoInsets;
    ops.slot(CvAwtSlot::BeginValidate) = KindNothing;
    ops.slot(CvAwtSlot::EndValidate) = KindNothing;
}

}  // namespace

const CvAwtPeerType kCvComponentType{nullptr, InitComponent};
const CvAwtPeerType kCvContainerType{&kCvComponentType, InitContainer};

platform::Window* cvAwtPeerWindow(CvAwtPeer& peer) {
    return peer.surface ? peer.surface->window.get() : nullptr;
}

void cvAwtRepaintNow(platform::Window& window) {
    if (auto* drawn = dynamic_cast<platform::DrawnWindow*>(&window)) {
        drawn->Invalidate();
        drawn->Update();
    }
}

CvAwtPeerError cvAwtWindowSetForeground(CvAwtPeer& peer, CvJavaRgb rgb) {
    SetForeground(peer, rgb);
    if (auto* window = dynamic_cast<CvAwtWindowClass*>(cvAwtPeerWindow(peer)))
        window->SetForeground(cvAwtPlatformColour(rgb));
    return Error::None;
}

CvAwtPeerError cvAwtWindowSetBackground(CvAwtPeer& peer, CvJavaRgb rgb) {
    SetBackground(peer, rgb);
    if (auto* window = dynamic_cast<CvAwtWindowClass*>(cvAwtPeerWindow(peer)))
        window->SetBackground(cvAwtPlatformColour(rgb));
    return Error::None;
}

std::string_view cvAwtMeasuredText(std::string_view text) {
    return text.empty() ? std::string_view{kEmptyTextStandIn} : text;
}

int32_t cvAwtClampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A finalize that finds the window still there destroys it too: the peer is about to be freed,
// and a window left behind would name it.
CvAwtPeerError cvAwtDisposeWindow(CvAwtPeer& peer) {
    CvAwtWindowSurface* surface = SurfaceOf(peer);
    if (!surface)
        return Error::None;
    if (surface->window) {
        cvAwtForgetDisabledWindow(surface->windowHandle);
        cvAwtForgetWindow(surface->windowHandle);
        surface->destroyWindow();
    }
    peer.surface.reset();
    return Error::None;
}
