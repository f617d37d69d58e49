#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"

namespace platform {

class Font;
class Picture;

enum class PointerShape { Arrow, Hand, ResizeColumns, ResizeRows };

/// A rectangle of the screen. By itself it only holds other windows; controls, dialogs and
/// self-drawn windows derive from it.
///
/// A window exists, visible, from its constructor to Destroy() or its destructor. A parent does not
/// own its children: when it goes first, they are destroyed and their objects stay safe to use.
/// A window may be destroyed or deleted in any of its own handlers. Windows belong to the
/// user-interface thread.
class Window {
public:
    explicit Window(Window& parent);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    /// Sends Destroy to the window and then to its children, and takes them off the screen for
    /// good. A class that handles the event calls this from its destructor.
    void Destroy();
    bool IsDestroyed() const;

    /// Delivers the event now; true when it was taken.
    bool Send(const Event& event);
    /// Delivers the event from the event loop, if the window is still there.
    void Post(const Event& event);

    Window* Parent() const;
    const std::vector<Window*>& Children() const;
    /// Whether `other` is this window or lies inside it.
    bool Contains(const Window* other) const;

    /// In the parent's client coordinates.
    Rect Bounds() const;
    /// The size is taken exactly, and Size arrives before the call returns.
    void SetBounds(const Rect& bounds);
    void Move(Point origin) { SetBounds(Rect::At(origin, Bounds().size())); }
    void Resize(Size size) { SetBounds(Rect::At(Bounds().origin(), size)); }
    /// The room inside scroll bars and title.
    Size ClientSize() const;
    Point ToScreen(Point client) const;
    Point FromScreen(Point screen) const;
    void BringToTop();
    /// Puts the window beneath its siblings.
    void SendToBack();
    /// Places the window just beneath `sibling`, a child of the same parent.
    void PlaceBelow(const Window& sibling);

    void Show(bool shown = true);
    /// The window's own state, whatever its parent's.
    bool IsShown() const;
    void Enable(bool enabled = true);
    bool IsEnabled() const;

    /// FocusLost and FocusGained arrive before the call returns. A window beneath a modal dialog
    /// gets the focus when the dialog has ended.
    void SetFocus();
    static Window* Focused();

    /// Marks the window as following a drag. Whoever had the capture gets CaptureLost.
    void SetCapture();
    static void ReleaseCapture();
    static Window* Captured();

    void SetFont(const Font& font);
    /// Shows the window's text, and the face or field behind it, in these colours rather than the
    /// platform's; a drop-down's list follows its field. A disabled window keeps its grey text.
    void SetColors(Color text, Color background);
    /// The width of a text in the window's font.
    int TextWidth(std::string_view text) const;
    /// The height of a line of text in the window's font.
    int LineHeight() const;
    /// The average and the widest advance of the window's font.
    int AverageCharWidth() const;
    int WidestCharWidth() const;
    void SetPointerShape(PointerShape shape);
    /// What the window shows, for those that show a text.
    virtual std::string Text() const { return {}; }
    /// A picture of the window with its children.
    Picture Grab();

    std::function<void(bool gained)> onFocus;
    /// A window that keeps its keys sees each KeyDown, then its Character events, then KeyUp,
    /// whatever it answers, and none of them goes on to its parent.
    virtual bool KeepsKeys() const { return false; }

    /// Sees KeyDown before the window does; true takes the key.
    std::function<bool(const Event&)> onKeyDown;

    struct Native;
    Native& native() const { return *native_; }

protected:
    Window(Window* parent, std::unique_ptr<Native> native);

    /// Every event passes here first, a stock control's too. True takes it; a key or a wheel turn
    /// that neither this nor the control takes goes on to the parent.
    virtual bool OnEvent(const Event& event);
    virtual void OnDestroy() {}
    virtual void OnSize(Size) {}
    virtual bool OnKeyDown(const Event&) { return false; }

private:
    std::unique_ptr<Native> native_;
};

}  // namespace platform
