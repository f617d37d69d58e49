#pragma once
// The window classes of the top-level kinds: CAwtFrameWnd for windows and frames, CAwtDialogWnd
// for dialogs. Each lies on the device's screen in screen coordinates, with no parent, and draws
// its own border and caption: its client area is the whole window, so Java's coordinates, which
// count from the outer corner, are the window's own.
//
// The platform has no active window of its own: the plug-in's top-level windows take turns here,
// one at a time, activated when shown, brought to the front or tapped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libjava/awt/peers/windows/awt_window.h"
#include "platform/drawn_window.h"

/// What a top-level window's frame looks like.
struct CvAwtDecoration {
    /// A title bar with a close box: frames and dialogs.
    bool caption = false;
    /// A thick border that the user may drag (not here: it only changes the insets).
    bool resizable = false;
};

/// The room that the border and caption take inside the window.
struct CvAwtInsets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const CvAwtInsets&) const = default;
};

/// The insets of a frame so decorated.
CvAwtInsets cvAwtInsetsOf(const CvAwtDecoration& decoration);

class CAwtTopLevelWnd : public platform::DrawnWindow, public CvAwtWindowClass {
public:
    CAwtTopLevelWnd(int32_t peer, uint32_t foreground, uint32_t background,
                    CvAwtDecoration decoration);
    ~CAwtTopLevelWnd() override;

    bool KeepsKeys() const override { return true; }

    std::string Text() const override { return title_; }
    /// The title in UTF-8; drawn in the caption.
    void SetTitle(std::string title);
    const CvAwtDecoration& decoration() const { return decoration_; }
    void SetResizable(bool resizable);
    /// Moves and sizes the window, in screen coordinates; Java hears of the change.
    void Place(const platform::Rect& bounds);

    /// Makes this the active top-level window; the one active before is deactivated. Nothing for
    /// a hidden or disabled window.
    void Activate();
    bool IsActive() const;
    /// Shows or hides; a hidden window that was active leaves the plug-in with none.
    void ShowWindow(bool shown);
    /// Where a tap asks to close the window, in its coordinates; empty without a caption.
    platform::Rect CloseBox() const;

    /// The top-level window that is active, or null.
    static CAwtTopLevelWnd* Active();
    /// Every top-level window of the plug-in, oldest first.
    static const std::vector<CAwtTopLevelWnd*>& All();

protected:
    bool OnEvent(const platform::Event& event) override;
    void OnPaint(platform::DrawContext& context, const platform::Rect& area) override;
    platform::Window& window() override { return *this; }
    /// The class's own part of activation and deactivation, after the peer's events.
    virtual void OnActivated(bool /*active*/) {}

private:
    void SetActive(bool active);
    /// Posts the top-level window events that a change of bounds makes.
    void PostPlacement(platform::Rect before);

    CvAwtDecoration decoration_;
    std::string title_;
    platform::Rect placed_;
    /// From a press on the caption or border to its release.
    bool nonClientPress_ = false;
};

class CAwtMenuBarWnd;

/// Windows and frames, with the menu bar window that shows their bar while they are active.
class CAwtFrameWnd : public CAwtTopLevelWnd {
public:
    CAwtFrameWnd(int32_t peer, uint32_t foreground, uint32_t background,
                 CvAwtDecoration decoration);
    ~CAwtFrameWnd() override;

    void SetMenuBar(CvAwtPeer* bar);
    /// None when it could not be made.
    CAwtMenuBarWnd* menuBarWindow() const { return menuBar_.get(); }

protected:
    void OnActivated(bool active) override;

private:
    void ShowMenuBar(bool shown);

    std::unique_ptr<CAwtMenuBarWnd> menuBar_;
};

/// Dialogs: while modal they keep the input from every other window.
class CAwtDialogWnd : public CAwtTopLevelWnd {
public:
    using CAwtTopLevelWnd::CAwtTopLevelWnd;
};
