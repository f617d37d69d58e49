// Which area of a client-side image map holds a point.
#include <gtest/gtest.h>

#include <vector>

#include "dom/items/image_map.h"
#include "tests/support/test_page.h"

namespace {

// Tests the hit rules of image map areas at two levels: a table of shapes and points goes straight
// to TImageMapArea_Contains, then clicks on an image in a loaded page show which area's link is
// followed. Area builds the value for the first test and fails it if a coordinate cannot be
// stored. The second depends on the order of the areas in the map as well as on their shapes.
TImageMapArea Area(AreaShape shape, std::vector<int32_t> coords) {
    TImageMapArea area{.shape = shape};
    for (int32_t coord : coords)
        EXPECT_TRUE(area.coords.push(coord));
    return area;
}

// Left and top edges belong to a rectangle, right and bottom ones do not. A circle leaves out
// points at exactly its radius: with radius 10, (57, 57) gives 49 + 49 = 98, under 100, but (58,
// 58) gives 128. The far circle point is 32868 away on both axes; the squares add up to
// 2160610848, past the signed 32-bit maximum, and a sum that wrapped to a negative would count as
// inside.
TEST(ImageMap, AreasHoldThePointsInsideTheirEdges) {
    const struct {
        AreaShape shape;
        std::vector<int32_t> coords;
        TPoint point;
        bool inside;
    } cases[] = {
        {AreaShape::Rect, {10, 20, 30, 40}, {10, 20}, true},
        {AreaShape::Rect, {10, 20, 30, 40}, {29, 39}, true},
        {AreaShape::Rect, {10, 20, 30, 40}, {30, 25}, false},
        {AreaShape::Rect, {10, 20, 30, 40}, {15, 40}, false},
        {AreaShape::Circle, {50, 50, 10}, {59, 50}, true},
        {AreaShape::Circle, {50, 50, 10}, {60, 50}, false},
        {AreaShape::Circle, {50, 50, 10}, {57, 57}, true},
        {AreaShape::Circle, {50, 50, 10}, {58, 58}, false},
        // Squares of these distances do not fit in 32 bits.
        {AreaShape::Circle, {-32768, -32768, 32767}, {100, 100}, false},
        {AreaShape::Circle, {-20000, -20000, 32767}, {1000, 1000}, true},
        {AreaShape::Polygon, {0, 0, 20, 0, 0, 20}, {5, 5}, true},
        {AreaShape::Polygon, {0, 0, 20, 0, 0, 20}, {15, 15}, false},
        {AreaShape::Polygon, {-32000, -32000, 32000, -32000, 32000, 32000}, {31000, 0}, true},
        {AreaShape::Polygon, {-32000, -32000, 32000, -32000, 32000, 32000}, {-31000, 0}, false},
        {AreaShape::Default, {}, {500, 500}, true},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(TImageMapArea_Contains(Area(row.shape, row.coords), row.point), row.inside)
            << static_cast<int>(row.shape) << " at " << row.point.x << "," << row.point.y;
    }
}

// Areas are tried in document order, so a default area hides those after it. An area with nohref
// that holds the point ends the search too, and the page stays where it was.
TEST(ImageMap, AClickFollowsTheFirstAreaThatHoldsIt) {
    constexpr char kGif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01"
        "\x00\x00\x02\x02\x44\x01\x00;";
    const struct {
        const char* areas;
        const char* url;
    } cases[] = {
        {"<area shape=circle coords='-32768,-32768,32767' href=big.html>"
         "<area shape=default href=rest.html>",
         "http://test/rest.html"},
        {"<area shape=circle coords='-20000,-20000,32767' href=big.html>"
         "<area shape=default href=rest.html>",
         "http://test/big.html"},
        {"<area shape=rect coords='50,50,60,60' href=far.html><area shape=default href=rest.html>",
         "http://test/rest.html"},
        {"<area shape=default href=rest.html><area shape=rect coords='0,0,100,100' href=near.html>",
         "http://test/rest.html"},
        {"<area shape=rect coords='0,0,100,100' nohref><area shape=default href=rest.html>",
         "http://test/index.html"},
    };
    for (auto [areas, url] : cases) {
        TestPage page;
        // The image holds zero bytes, so its length comes from the array, less the terminator.
        page.site.Add("pixel.gif", {kGif, sizeof kGif - 1}, "image/gif");
        // Pages that must not be reached are registered as well, so a wrong choice shows up as a
        // wrong address.
        for (const char* name : {"big.html", "far.html", "rest.html", "near.html"})
            page.site.Add(name, "<p>there");
        page.Load(std::string("<img src=pixel.gif width=100 height=100 usemap=#m><map name=m>") +
                  areas + "</map>");
        page.Click(20, 20);
        EXPECT_EQ(page.url(), url) << areas;
    }
}

}  // namespace
