/*
 * Binds at most one graphics context at a time to a surface and cuts those ties before the surface
 * or its window goes. A window surface builds a fresh device context on each acquisition and lends
 * out a raw pointer to it, so a pointer from an earlier acquisition is dead after the next.
 * Teardown runs from the contexts to the device context to the window.
 */
#include "libjava/awt/draw/surface.h"

#include <vector>

#include "libjava/awt/draw/device_context.h"
#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/draw/graphics.h"
#include "libjava/awt/draw/images.h"
#include "platform/drawn_window.h"

CvAwtSurface::~CvAwtSurface() {
    cvAwtSurfaceUnbind(*this);
    cvAwtDetachGraphics(*this);
}

void cvAwtSurfaceUnbind(CvAwtSurface& surface) {
    if (surface.boundGraphics)
        surface.boundGraphics->releaseDC();
    surface.boundGraphics = nullptr;
}

void cvAwtDetachGraphics(CvAwtSurface& surface) {
    // Releasing a context changes nothing in the registry, but copy it to be safe from that.
    const std::vector<CvAwtGraphics*> live{cvAwtLiveGraphics().begin(), cvAwtLiveGraphics().end()};
    // The release comes before the pointer is cleared, while the context can still reach its
    // surface.
    for (CvAwtGraphics* graphics : live) {
        if (graphics->surface != &surface)
            continue;
        graphics->releaseDC();
        graphics->surface = nullptr;
    }
}

CvAwtWindowSurface::CvAwtWindowSurface(std::unique_ptr<platform::Window> peerWindow,
                                       uint32_t handle, std::shared_ptr<CvAwtDeviceFont> peerFont,
                                       CvJavaRgb foregroundRgb, CvJavaRgb backgroundRgb,
                                       CvKeyBinding* binding)
    : window{std::move(peerWindow)},
      windowHandle{handle},
      font{std::move(peerFont)},
      foreground{foregroundRgb},
      background{backgroundRgb},
      keyBinding{binding} {}

CvAwtWindowSurface::CvAwtWindowSurface(std::unique_ptr<platform::Window> peerWindow,
                                       uint32_t handle, std::shared_ptr<CvAwtDeviceFont> peerFont,
                                       CvJavaRgb foregroundRgb, CvJavaRgb backgroundRgb,
                                       CvKeyBinding* binding, int32_t outerX, int32_t outerY,
                                       bool isModal, bool isCreated)
    : CvAwtWindowSurface{std::move(peerWindow), handle,        std::move(peerFont),
                         foregroundRgb,         backgroundRgb, binding} {
    originX = outerX;
    originY = outerY;
    modal = isModal;
    created = isCreated;
}

// The base destructor repeats both calls, but by then `dc` and `window` are destroyed and virtual
// calls no longer reach this class's overrides.
CvAwtWindowSurface::~CvAwtWindowSurface() {
    // The contexts go first: they hold the device context that is freed here.
    cvAwtSurfaceUnbind(*this);
    cvAwtDetachGraphics(*this);
}

uint32_t CvAwtWindowSurface::getWindowHandle() const {
    return window ? windowHandle : 0;
}

CvAwtDC* CvAwtWindowSurface::acquireDC(CvAwtGraphics& graphics) {
    auto* drawn = dynamic_cast<platform::DrawnWindow*>(window.get());
    if (!drawn || drawn->IsDestroyed() || !drawn->IsShown())
        return nullptr;
    if (boundGraphics && boundGraphics != &graphics)
        boundGraphics->releaseDC();
    boundGraphics = &graphics;
    dc = std::make_unique<CvAwtDC>(*drawn);
    return dc.get();
}

// A context that has already been displaced may call this late without unbinding its successor.
void CvAwtWindowSurface::releaseDC(CvAwtGraphics& graphics) {
    if (boundGraphics == &graphics)
        boundGraphics = nullptr;
}

// Contexts stay attached here; with `window` null, their next acquireDC answers null. A second
// call finds nothing left to destroy.
void CvAwtWindowSurface::destroyWindow() {
    cvAwtSurfaceUnbind(*this);
    dc.reset();
    if (window)
        window->Destroy();
    window.reset();
}

// Defined here because the header only declares CvAwtImageBase, and unique_ptr needs the complete
// type to delete it.
CvAwtImageRec::CvAwtImageRec() = default;
CvAwtImageRec::~CvAwtImageRec() = default;
