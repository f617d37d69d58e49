/*
 * Turns the attributes of image map areas into numbers and finds the area under a point.
 * Coordinates are parsed once, when an area is added, with the frame's zoom already applied. A hit
 * test scales the point from the displayed size of the image to its specified size, while bounds
 * are scaled the other way. Areas are tried in list order, and the first that contains the point
 * decides.
 */
#include "dom/items/image_map.h"

#include <algorithm>

#include "base/strings/number.h"
#include "base/strings/str.h"
#include "base/strings/str_writer.h"
#include "base/strings/text_cursor.h"
#include "dom/doc_state.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/image_entry.h"
#include "layout/layout.h"

namespace {

constexpr size_t kRectCoords = 4;
constexpr size_t kCircleCoords = 3;
constexpr size_t kMinPolygonCoords = 6;
constexpr size_t kMaxPolygonCoords = 50;

AreaShape ShapeFromName(std::string_view name) {
    if (TStr_EqualsNoCase(name, "default"))
        return AreaShape::Default;
    if (TStr_EqualsNoCase(name, "circle"))
        return AreaShape::Circle;
    // A missing or unknown name gives a rectangle, and the prefix test accepts both "poly" and
    // "polygon".
    return TStr_StartsWithNoCase(name, "poly") ? AreaShape::Polygon : AreaShape::Rect;
}

size_t CoordCount(AreaShape shape, std::string_view coords) {
    if (shape != AreaShape::Polygon)
        return shape == AreaShape::Rect     ? kRectCoords
               : shape == AreaShape::Circle ? kCircleCoords
                                            : 0;
    size_t fields = 0;
    for (TTextCursor cursor{coords, {}}; TTextCursor_NextFieldOutside(cursor, ",");)
        ++fields;
    // An odd last number is dropped, so 7 fields give 6 coordinates, and 3 fields are raised to 6.
    // Both limits are even, so the clamp cannot leave half a point, which the loops over x and y
    // pairs would read past the end.
    return std::clamp(fields - fields % 2, kMinPolygonCoords, kMaxPolygonCoords);
}

// Missing coordinates repeat the first point.
void ReadCoords(const TDomDocument& document, std::string_view text, std::span<int32_t> coords) {
    const TLayoutFrameCalls& frameCalls = document.layout->options->frameCalls;
    const TFrame& frame = *document.frame;
    // Zoom goes into the stored numbers here, so hit tests and bounds do not apply it again.
    const bool zoomed = frameCalls.viewSwitches(frame).has(ViewSwitch::Zoomed);
    TTextCursor cursor{text, {}};
    for (size_t i = 0; i < coords.size(); ++i) {
        if (TTextCursor_NextFieldOutside(cursor, ", ")) {
            const int32_t value = TNum_ParseDecimalClamp16(cursor.token);
            coords[i] = zoomed ? frameCalls.scaleZoom(frame, value) : value;
        } else {
            // The polygon "10,20,30,40" has 6 slots, and the last two become 10 and 20.
            coords[i] = coords[i % 2];
        }
    }
}

// Counts the edges that a ray to the right crosses. Of the two edges that meet on the ray, the
// rounding lets exactly one count.
bool PolygonContains(std::span<const int32_t> coords, TPoint point) {
    bool inside = false;
    for (size_t i = 0; i < coords.size(); i += 2) {
        // The last vertex is joined to the first, so the polygon is closed even when the page does
        // not repeat a point.
        const size_t j = (i + 2) % coords.size();
        const int64_t x1 = coords[i], y1 = coords[i + 1], x2 = coords[j], y2 = coords[j + 1];
        if (y1 == y2)
            continue;
        // Take the triangle (0,0), (10,5), (0,10) and the point (2,5). The first edge gets height
        // 6 and depth 5 and counts, as 50 > 12. The second gets height 5 and depth -1, so the
        // signs differ and it does not count. The third fails with 0 > 20. One crossing means
        // inside.
        const int64_t height = y2 - y1 + (y2 == point.y);
        const int64_t depth = point.y - y1 - (y1 == point.y);
        if ((depth >= 0) == (height >= 0) && std::abs(depth) <= std::abs(height) &&
            std::abs(depth) * (x2 - x1) > std::abs(height) * (point.x - x1))
            inside = !inside;
    }
    return inside;
}

// Needs at least one whole point. The corners may come in either order: "30,40,10,20" gives the
// same rectangle as "10,20,30,40".
TRect BoundsOfPoints(std::span<const int32_t> coords) {
    TPoint low{coords[0], coords[1]};
    TPoint high = low;
    for (size_t i = 0; i < coords.size(); i += 2) {
        low = {std::min(low.x, coords[i]), std::min(low.y, coords[i + 1])};
        high = {std::max(high.x, coords[i]), std::max(high.y, coords[i + 1])};
    }
    return TRect_FromCorners(low.x, low.y, high.x, high.y);
}

/// An image's size as the page specified it and as it is shown; 1 by 1 where either is unknown.
struct ImageScale {
    TSize specified{1, 1};
    TSize displayed{1, 1};

    // With 100 specified and 200 displayed, 50 becomes 25. ScaleOf replaces the initial 1 only
    // with positive sizes, so neither direction divides by zero.
    TPoint toSpecified(TPoint point) const {
        return {TNum_MulDiv(point.x, specified.width, displayed.width),
                TNum_MulDiv(point.y, specified.height, displayed.height)};
    }
    TPoint toDisplayed(TPoint point) const {
        return {TNum_MulDiv(point.x, displayed.width, specified.width),
                TNum_MulDiv(point.y, displayed.height, specified.height)};
    }
};

const TReplacedBox* ReplacedBoxOf(const TElementBox& image) {
    const auto* flow = box_cast<TFlowBox>(image.layoutBox);
    return flow ? box_cast<TReplacedBox>(flow->item) : nullptr;
}

ImageScale ScaleOf(const TElementBox& image) {
    ImageScale scale;
    const TReplacedBox* box = ReplacedBoxOf(image);
    if (!box || !box->image)
        return scale;
    // Both sizes of an axis are set together or not at all, since one real size against the
    // initial 1 would distort every point.
    if (box->image->specifiedSize.width > 0 && box->content.width > 0) {
        scale.specified.width = box->image->specifiedSize.width;
        scale.displayed.width = box->content.width;
    }
    if (box->image->specifiedSize.height > 0 && box->content.height > 0) {
        scale.specified.height = box->image->specifiedSize.height;
        scale.displayed.height = box->content.height;
    }
    return scale;
}

}  // namespace

TImageMapArea* TImageMap_AddArea(TDomDocument& document, TDocName& map, TElementBox* box,
                                 std::string_view shape, std::string_view coords, bool noLink) {
    TImageMapArea area{.shape = ShapeFromName(shape), .box = box, .noLink = noLink};
    // The array gets its final length first, because ReadCoords fills the span it is given and
    // cannot grow it.
    if (!area.coords.resize(CoordCount(area.shape, coords)))
        return nullptr;
    ReadCoords(document, coords, area.coords.span());
    return TList_Append(map.areas, std::move(area));
}

TDocName* TImageMap_OfImage(const TDomDocument& document, const TElementBox& image) {
    TDocItem* use = TDocItem_FindChildByKind(image.focusItem, DocItemKind::MapUse);
    // A map that is found is remembered in the item. A failed search leaves null there and is
    // repeated on the next call, so a map that is added after the image can still be found.
    if (use && !use->map)
        use->map = TDocName_Find(document, TAtom_View(use->name), DocNameKind::Map);
    return use ? use->map : nullptr;
}

bool TImageMapArea_Contains(const TImageMapArea& area, TPoint point) {
    point = {ClampCoordinate(point.x), ClampCoordinate(point.y)};
    switch (area.shape) {
    case AreaShape::Default: return true;
    case AreaShape::Rect:
        return TRect_ContainsPoint(BoundsOfPoints(area.coords.span()), point.x, point.y);
    case AreaShape::Circle: {
        const int64_t dx = int64_t{point.x} - area.coords[0];
        const int64_t dy = int64_t{point.y} - area.coords[1];
        const int64_t radius = area.coords[2];
        // A point exactly on the edge is outside, and a radius of 0 contains nothing. Squaring
        // makes a negative radius act like a positive one, which matches the absolute value in
        // TImageMapArea_GetBounds.
        return dx * dx + dy * dy < radius * radius;
    }
    case AreaShape::Polygon: return PolygonContains(area.coords.span(), point);
    }
    return false;
}

TRect TImageMapArea_GetBounds(const TImageMapArea& area, const TElementBox& image) {
    // This shape has no coordinates, so it must not reach BoundsOfPoints. The content box is
    // already in displayed pixels and needs no scaling.
    if (area.shape == AreaShape::Default) {
        const TReplacedBox* box = ReplacedBoxOf(image);
        return box ? TRect{0, 0, box->content.width, box->content.height} : TRect{};
    }
    TRect bounds;
    if (area.shape == AreaShape::Circle) {
        const int32_t radius = std::abs(area.coords[2]);
        bounds = {area.coords[0] - radius, area.coords[1] - radius, 2 * radius, 2 * radius};
    } else {
        bounds = BoundsOfPoints(area.coords.span());
    }
    const ImageScale scale = ScaleOf(image);
    const TPoint corner = scale.toDisplayed({bounds.x, bounds.y});
    const TPoint size = scale.toDisplayed({bounds.width, bounds.height});
    // A thin area may scale down to nothing, so it keeps at least one pixel: a width of 3 shown at
    // a tenth gives 1. A width of 0 stays 0.
    return {corner.x, corner.y, std::max(size.x, std::min(bounds.width, 1)),
            std::max(size.y, std::min(bounds.height, 1))};
}

const TImageMapArea* TImageMap_HitTest(const TDocName& map, TPoint point,
                                       const TElementBox& image) {
    point = ScaleOf(image).toSpecified(point);
    for (const TImageMapArea& area : map.areas) {
        if (TImageMapArea_Contains(area, point))
            return area.noLink ? nullptr : &area;
    }
    return nullptr;
}

TElementBox* TDomEvent_ImageMapTarget(const TDomDocument& document, TElementBox* element,
                                      TPoint point) {
    const TDocName* map = element ? TImageMap_OfImage(document, *element) : nullptr;
    const TImageMapArea* area = map ? TImageMap_HitTest(*map, point, *element) : nullptr;
    // An area without a box leaves the image itself as the target, just as a miss does.
    return area && area->box ? area->box : element;
}

TPoint TImageMap_ToImagePoint(const TDomDocument& document, const TElementBox& image,
                              TPoint point) {
    // Undoes the display scaling first and the zoom second, as the specified size is what the
    // zoomed coordinates are measured against.
    point = ScaleOf(image).toSpecified(point);
    const TLayoutFrameCalls& frameCalls = document.layout->options->frameCalls;
    return {frameCalls.unscaleZoom(*document.frame, point.x),
            frameCalls.unscaleZoom(*document.frame, point.y)};
}

TAtom* TImageMap_PointUrl(const TDomDocument& document, const TElementBox& image,
                          const TAtom* linkUrl, TPoint point) {
    point = TImageMap_ToImagePoint(document, image, point);
    TStrBuilder url;
    TStrWriter_Write(url, linkUrl, '?', point.x, ',', point.y);
    return url.intern();
}
