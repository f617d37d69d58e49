#pragma once
// Drawing surfaces: what a graphics context draws on. A component's self-drawn window, a decoded
// image and an offscreen image are surfaces; each hands its context a device context (CvAwtDC,
// device_context.h) over 16-bit 5-6-5 pixels, top row first.
//
// The window peers make a CvAwtWindowSurface for each peer's window and keep their own words on
// it; the images are in images.h. Everything here belongs to the user-interface thread.

#include <cstdint>
#include <memory>

namespace platform {
class Window;
}

struct CvAwtDC;
struct CvAwtDeviceFont;
struct CvAwtGraphics;
struct CvKeyBinding;

/// A Java colour, 0x00RRGGBB (the top byte is ignored).
using CvJavaRgb = int32_t;

/// The base of every surface. Its contexts are told when it goes (cvAwtDetachGraphics).
struct CvAwtSurface {
    CvAwtSurface() = default;
    CvAwtSurface(const CvAwtSurface&) = delete;
    CvAwtSurface& operator=(const CvAwtSurface&) = delete;
    /// Releases the bound context and detaches every context that still draws here.
    virtual ~CvAwtSurface();

    /// The 32-bit id of the surface's platform window; 0 for images and without a window.
    virtual uint32_t getWindowHandle() const { return 0; }
    /// The device context to draw with, bound to `graphics`; none when the surface cannot be
    /// drawn on now. Another context bound to the surface is released first.
    virtual CvAwtDC* acquireDC(CvAwtGraphics& /*graphics*/) { return nullptr; }
    /// Unbinds `graphics` when it is the bound context.
    virtual void releaseDC(CvAwtGraphics& /*graphics*/) {}
    /// The 16-bit pixels, with the stride in pixels and the height; none where the surface has no
    /// pixels of its own to hand out.
    virtual uint16_t* lockPixels(int32_t& /*strideInPixels*/, int32_t& /*height*/) {
        return nullptr;
    }

    /// The context that holds the surface's device context now, or none.
    CvAwtGraphics* boundGraphics = nullptr;
    /// Where the component's (0, 0) lies in the surface's device coordinates; a new context starts
    /// translated by it.
    int32_t originX = 0;
    int32_t originY = 0;
};

/// A top-level window's state, as the window peers keep it on the surface.
enum class CvAwtWindowState : int32_t { Normal = 0, Iconified = 1, Maximised = 2 };

/// The surface of a component's platform window: one for each peer, made and destroyed with it.
/// Java draws on it at any time, outside paint: the window's backing picture is 5-6-5, and the
/// screen follows what is drawn.
struct CvAwtWindowSurface : CvAwtSurface {
    /// The component form: origin (0, 0).
    CvAwtWindowSurface(std::unique_ptr<platform::Window> window, uint32_t windowHandle,
                       std::shared_ptr<CvAwtDeviceFont> font, CvJavaRgb foreground,
                       CvJavaRgb background, CvKeyBinding* keyBinding);
    /// The form for windows, frames, dialogs and scroll panes, whose Java coordinates count from
    /// the outer corner: the origin is minus the left and top border.
    CvAwtWindowSurface(std::unique_ptr<platform::Window> window, uint32_t windowHandle,
                       std::shared_ptr<CvAwtDeviceFont> font, CvJavaRgb foreground,
                       CvJavaRgb background, CvKeyBinding* keyBinding, int32_t originX,
                       int32_t originY, bool modal, bool created);
    ~CvAwtWindowSurface() override;

    uint32_t getWindowHandle() const override;
    /// None without a window or while it is hidden; each acquisition sees the window as it is now
    /// (its size, its backing picture).
    CvAwtDC* acquireDC(CvAwtGraphics& graphics) override;
    /// Unbinds only; the device context stays held until the next acquisition.
    void releaseDC(CvAwtGraphics& graphics) override;

    /// Gives the device context back, destroys and deletes the window, and releases the bound
    /// context. Used when the peer is disposed.
    void destroyWindow();

    /// The peer's window. A self-drawn window (platform::DrawnWindow) can be drawn on; any other
    /// window answers no device context.
    std::unique_ptr<platform::Window> window;
    /// The id that Java and the event queue know the window by.
    uint32_t windowHandle = 0;
    /// The device context held now, over the window's backing picture.
    std::unique_ptr<CvAwtDC> dc;
    /// The component's current device font, shared with the fonts and contexts that use it.
    std::shared_ptr<CvAwtDeviceFont> font;
    CvJavaRgb foreground = 0;
    CvJavaRgb background = 0;

    // The peers' own words.
    CvKeyBinding* keyBinding = nullptr;  ///< The applet's button bindings.
    CvAwtWindowState windowState = CvAwtWindowState::Normal;
    bool modal = false;       ///< A modal dialog.
    bool modalShown = false;  ///< A modal dialog that is showing.
    bool created = false;     ///< A top-level window whose platform window exists.
};

/// Which kind of Java image a record stands for.
enum class CvAwtImageRecKind : int32_t {
    None = 0,       ///< Made, without an image yet.
    Offscreen = 2,  ///< An OffImgImpl, drawn into by graphics contexts.
    Decoded = 3,    ///< An ImageImpl, whose pixels an image producer delivers.
};

struct CvAwtImageBase;

/// The native record of a Java image (com/corvel/awt/ImageImpl or OffImgImpl), held through the
/// handle table in the int field `id` of com/corvel/awt/XrwImage. Owns its image.
struct CvAwtImageRec {
    CvAwtImageRecKind kind = CvAwtImageRecKind::None;
    int32_t width = 0;
    int32_t height = 0;
    /// A CvAwtImage for Decoded, a CvAwtOffscreenImage for Offscreen; none when making it failed.
    std::unique_ptr<CvAwtImageBase> image;

    CvAwtImageRec();
    ~CvAwtImageRec();
};

/// Releases the context bound to `surface` (its device context goes back) and clears the binding.
void cvAwtSurfaceUnbind(CvAwtSurface& surface);
/// Releases every live context that draws on `surface` and makes it draw nothing from now on.
void cvAwtDetachGraphics(CvAwtSurface& surface);
