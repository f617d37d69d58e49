#pragma once

#include "base/geometry/rect.h"
#include "layout/canvas/handles.h"
#include "platform/draw_context.h"

inline platform::Rect ToPlatform(const TRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline TRect ToEngine(const platform::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

/// The drawing context that the engine holds. It remembers what was drawn on, so that only that is
/// copied to the screen.
class CDrawContext : public platform::DrawContext, public THostDrawContext {
public:
    using DrawContext::DrawContext;

    static CDrawContext& Of(THostDrawContext* context) {
        return *static_cast<CDrawContext*>(context);
    }

    /// False when none of the area can be drawn on.
    bool AddDirtyRect(const TRect& area) {
        const platform::Rect visible = platform::Intersection(ToPlatform(area), clip());
        dirty_ = TRect_Union(dirty_, ToEngine(visible));
        return !visible.empty();
    }
    platform::Rect dirty() const { return ToPlatform(dirty_); }

private:
    TRect dirty_;
};
