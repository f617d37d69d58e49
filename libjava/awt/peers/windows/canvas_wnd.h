#pragma once
// The window class of canvases and panels, and of an applet's own panel: a self-drawn window
// that fills what is uncovered with its background, and on which Java draws at any time.

#include "libjava/awt/peers/windows/awt_window.h"
#include "platform/drawn_window.h"

class CAwtCanvasWnd : public platform::DrawnWindow, public CvAwtWindowClass {
public:
    CAwtCanvasWnd(platform::Window& parent, int32_t peer, uint32_t foreground, uint32_t background);
    ~CAwtCanvasWnd() override;

    bool KeepsKeys() const override { return true; }

protected:
    bool OnEvent(const platform::Event& event) override;
    void OnPaint(platform::DrawContext& context, const platform::Rect& area) override;
    platform::Window& window() override { return *this; }
};
