#pragma once

#include <optional>
#include <span>

#include "platform/drawn_window.h"

class CPageWnd;
struct TFrameTrack;

enum class BorderKind { AfterColumn, BelowRow };

/// The bar between two columns or two rows of a frameset. Unless the page forbids it, the user can
/// drag it; the frames take their new sizes when it is let go.
class CFrameBorderWnd : public platform::DrawnWindow {
public:
    /// `index` is that of the column or row before the bar.
    CFrameBorderWnd(CPageWnd& frameset, BorderKind kind, int index);

    /// Follows the sizes of the frameset's grid.
    void Place();

private:
    std::span<TFrameTrack> tracks() const;
    bool IsFixed() const;
    int Along(platform::Point point) const;

    void OnPaint(platform::DrawContext& context, const platform::Rect& area) override;
    void OnLButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    void OnCaptureChanged() override;

    CPageWnd& frameset_;
    bool vertical_;
    size_t index_;
    int dragStart_ = 0;
    int dragDistance_ = 0;
    std::optional<platform::DrawnWindow> dragLine_;
};
