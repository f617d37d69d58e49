#pragma once
// The window class of scroll panes: a bordered window with the platform's window scroll bars,
// sized from the one child's size and the pane's own. The Java side moves the child; the window
// only reports what the user asks of its bars.

#include <cstdint>

#include "libjava/awt/peers/windows/awt_window.h"
#include "platform/drawn_window.h"

/// Which bars a pane shows: Java's ScrollPane.SCROLLBARS_AS_NEEDED, _ALWAYS and _NEVER. Any
/// other value is taken as AsNeeded.
enum class CvAwtScrollbarPolicy : int32_t { AsNeeded = 0, Always = 1, Never = 2 };

/// One of the pane's bars as the platform holds it: positions from the minimum to the maximum,
/// of which a page is in view.
struct CvAwtPaneBar {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t page = 0;
    int32_t position = 0;
};

/// The room that a pane's border and shown bars take on each side.
struct CvAwtPaneInsets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class CAwtScrollPaneWnd : public platform::DrawnWindow, public CvAwtWindowClass {
public:
    /// The line drawn around the pane, on each side.
    static constexpr int32_t kBorder = 1;
    /// How far a line step goes until Java says.
    static constexpr int32_t kDefaultUnitIncrement = 15;

    CAwtScrollPaneWnd(platform::Window& parent, int32_t peer, int32_t policy, uint32_t foreground,
                      uint32_t background);
    ~CAwtScrollPaneWnd() override;

    CvAwtScrollbarPolicy policy() const { return policy_; }
    void SetUnitIncrement(platform::Axis axis, int32_t increment);
    int32_t unitIncrement(platform::Axis axis) const;
    const CvAwtPaneBar& bar(platform::Axis axis) const;
    bool shown(platform::Axis axis) const;

    /// Java's value for the bar, lowered to the range's maximum. Posts nothing.
    void SetValue(platform::Axis axis, int32_t value);
    /// Both bars' positions at once. Posts nothing.
    void SetScrollPosition(int32_t x, int32_t y);
    /// Keeps the child's size and sizes the bars for it.
    void ChildResized(int32_t width, int32_t height);
    /// The border, with a shown bar's thickness in place of the border on its side.
    CvAwtPaneInsets Insets() const;
    /// The user's request of a bar; the position is the thumb's, for Track.
    void OnScroll(platform::Axis axis, platform::ScrollAction action, int32_t position);

protected:
    bool OnEvent(const platform::Event& event) override;
    void OnPaint(platform::DrawContext& context, const platform::Rect& area) override;
    void OnVScroll(platform::ScrollAction action, int position) override;
    void OnHScroll(platform::ScrollAction action, int position) override;
    platform::Window& window() override { return *this; }

private:
    struct BarState {
        CvAwtPaneBar bar;
        int32_t unitIncrement = kDefaultUnitIncrement;
        int32_t childLength = 0;
        bool shown = false;
    };

    BarState& state(platform::Axis which) { return which == platform::Axis::Vertical ? v_ : h_; }
    const BarState& state(platform::Axis which) const {
        return which == platform::Axis::Vertical ? v_ : h_;
    }
    /// Decides which bars are needed and gives each its range and page.
    void Layout();
    /// Stores the bar and hands it to the platform, which keeps the position within the last
    /// full page; a needed bar stays shown even when it cannot scroll.
    void SetBar(platform::Axis which, CvAwtPaneBar bar, bool needed);
    /// Moves the bar's position, kept within the last full page.
    void SetPosition(platform::Axis which, int32_t position);

    CvAwtScrollbarPolicy policy_;
    BarState h_;
    BarState v_;
    /// Set while a layout runs, so that the resize that showing a bar causes starts no other.
    bool layingOut_ = false;
};
