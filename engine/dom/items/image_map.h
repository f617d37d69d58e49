// Client-side image maps, and the URL of a click on a server-side one.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/containers/vector.h"
#include "base/geometry/rect.h"
#include "base/strings/atom.h"

struct TDocName;
struct TDomDocument;
struct TElementBox;

enum class AreaShape : uint8_t { Default, Rect, Circle, Polygon };

struct TImageMapArea {
    AreaShape shape = AreaShape::Rect;
    TElementBox* box = nullptr;  ///< the AREA element's, whose focus item holds the link
    bool noLink = false;         ///< hides the areas after it and leads nowhere
    /// A rectangle's two corners, a circle's centre and radius, or a polygon's vertices.
    TVector<int32_t> coords{};
};

/// `shape` and `coords` are the attributes' values. Null when out of memory.
TImageMapArea* TImageMap_AddArea(TDomDocument& document, TDocName& map, TElementBox* box,
                                 std::string_view shape, std::string_view coords, bool noLink);

/// The map that the image uses, or null.
TDocName* TImageMap_OfImage(const TDomDocument& document, const TElementBox& image);

/// `point` is in the map's coordinates.
bool TImageMapArea_Contains(const TImageMapArea& area, TPoint point);
/// The area's bounding box on the image as it is displayed, from the image's corner.
TRect TImageMapArea_GetBounds(const TImageMapArea& area, const TElementBox& image);

/// The area with a link under `point`, which counts from the corner of the displayed image.
const TImageMapArea* TImageMap_HitTest(const TDocName& map, TPoint point, const TElementBox& image);
/// The box of that area when the element is an image with a map, else `element`.
TElementBox* TDomEvent_ImageMapTarget(const TDomDocument& document, TElementBox* element,
                                      TPoint point);

/// Converts a point on the displayed image to the pixels of the image as the page specified it.
TPoint TImageMap_ToImagePoint(const TDomDocument& document, const TElementBox& image, TPoint point);
/// `linkUrl` followed by "?x,y". Null when out of memory.
[[nodiscard]] TAtom* TImageMap_PointUrl(const TDomDocument& document, const TElementBox& image,
                                        const TAtom* linkUrl, TPoint point);
