#pragma once
// The window of an applet's frame, inside the browser's page window. Until the applet covers it,
// it shows "Applet:" and a status line, white with a dark shadow on grey.

#include <string>

#include "libjava/awt/peers/windows/canvas_wnd.h"

class CAwtAppletFrameWnd : public CAwtCanvasWnd {
public:
    CAwtAppletFrameWnd(platform::Window& browser, int32_t peer, uint32_t foreground,
                       uint32_t background);

    /// The line under "Applet:", 8-bit as the page shows it.
    void SetStatus(std::string status);
    const std::string& status() const { return status_; }

protected:
    void OnPaint(platform::DrawContext& context, const platform::Rect& area) override;

private:
    std::string status_;
};
