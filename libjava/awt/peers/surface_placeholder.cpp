// Placeholder until the drawing surfaces arrive: a window surface only owns its window, and no
// graphics context draws on it yet. This file goes when they land.

#include "libjava/awt/draw/surface.h"
#include "platform/window.h"

/// No device context is made before the drawing code arrives.
struct CvAwtDC {};

CvAwtSurface::~CvAwtSurface() = default;

CvAwtWindowSurface::CvAwtWindowSurface(std::unique_ptr<platform::Window> window,
                                       uint32_t windowHandle, std::shared_ptr<CvAwtDeviceFont> font,
                                       CvJavaRgb foreground, CvJavaRgb background,
                                       CvKeyBinding* keyBinding)
    : window{std::move(window)},
      windowHandle{windowHandle},
      font{std::move(font)},
      foreground{foreground},
      background{background},
      keyBinding{keyBinding} {}

CvAwtWindowSurface::CvAwtWindowSurface(std::unique_ptr<platform::Window> window,
                                       uint32_t windowHandle, std::shared_ptr<CvAwtDeviceFont> font,
                                       CvJavaRgb foreground, CvJavaRgb background,
                                       CvKeyBinding* keyBinding, int32_t originX, int32_t originY,
                                       bool modal, bool created)
    : CvAwtWindowSurface{std::move(window), windowHandle, std::move(font),
                         foreground,        background,   keyBinding} {
    this->originX = originX;
    this->originY = originY;
    this->modal = modal;
    this->created = created;
}

CvAwtWindowSurface::~CvAwtWindowSurface() {
    destroyWindow();
}

uint32_t CvAwtWindowSurface::getWindowHandle() const {
    return window ? windowHandle : 0;
}

CvAwtDC* CvAwtWindowSurface::acquireDC(CvAwtGraphics& /*graphics*/) {
    return nullptr;
}

void CvAwtWindowSurface::releaseDC(CvAwtGraphics& /*graphics*/) {}

void CvAwtWindowSurface::destroyWindow() {
    window.reset();
}

void cvAwtSurfaceUnbind(CvAwtSurface& surface) {
    surface.boundGraphics = nullptr;
}

void cvAwtDetachGraphics(CvAwtSurface& surface) {
    surface.boundGraphics = nullptr;
}
