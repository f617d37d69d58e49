#pragma once
// The menu bar of a window or frame: a strip at the foot of the screen, beside the squeezed task
// bar, that draws the bar's menus as cells and opens one when it is tapped. It shows while its
// frame is active and has a bar.

#include <cstdint>
#include <vector>

#include "libjava/awt/peers/awt_peer.h"
#include "platform/drawn_window.h"

/// Where the strip lies on a screen of that size: from the task bar's corner to the right.
platform::Rect cvAwtMenuBarPlace(platform::Size screen);
/// The strip at the foot of the screen that the bar's menus leave uncovered.
platform::Rect cvAwtMenuKeptClear(platform::Size screen);

class CAwtMenuBarWnd : public platform::DrawnWindow {
public:
    /// For the frame of that peer handle.
    explicit CAwtMenuBarWnd(int32_t frame);
    ~CAwtMenuBarWnd() override;

    /// Shows the menus of the bar, or none.
    void SetMenuBar(CvAwtPeer* bar);
    /// The bar's peer while it lives, or null.
    CvAwtPeer* bar() const;
    /// Each menu's cell, in the bar's order.
    std::vector<platform::Rect> Cells() const;

protected:
    bool OnEvent(const platform::Event& event) override;
    void OnPaint(platform::DrawContext& context, const platform::Rect& area) override;

private:
    void DrawCell(platform::DrawContext& context, const platform::Rect& cell, CvAwtPeer& menu,
                  bool pressed);

    int32_t frame_;
    int32_t bar_ = 0;
    uint32_t id_ = 0;
};
