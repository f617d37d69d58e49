// An applet that draws every primitive on its window and into an offscreen image, read back from
// the page's picture. Each expected pixel is worked out from the drawing rules: an end point that
// a line includes, the outline that a rectangle or oval adds to its size, the points of the oval
// rasteriser, XOR by the pen, clips, transparent and mirrored images, and 5-6-5 pixels, which the
// screen widens by repeating their high bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/draw_context.h"
#include "platform/drawn_window.h"
#include "platform/testing.h"
#include "shell/app/page_wnd.h"
#include "tests/plugins/applet_page_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

using platform::Color;

constexpr Color kWhite = 0xffffff;
constexpr Color kBlack = 0x000000;
constexpr Color kBlue = 0x0000ff;
constexpr Color kRed = 0xff0000;
constexpr Color kGreen = 0x00ff00;
constexpr Color kYellow = 0xffff00;  ///< the applet's background, which clearRect fills with
constexpr Color kMagenta = 0xff00ff;

constexpr platform::Size kAppletSize{200, 120};
/// The right cell shows the offscreen image; the left one was drawn on the window.
constexpr int kCellWidth = 100;

/// A colour as a 5-6-5 pixel holds it and the screen shows it.
Color On565Screen(Color rgb) {
    const uint32_t red = (rgb >> 16 & 0xff) >> 3, green = (rgb >> 8 & 0xff) >> 2,
                   blue = (rgb & 0xff) >> 3;
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
}

/// The JPEG is an even grey of 0x80 (what another decoder gives too).
const Color kGrey = On565Screen(0x808080);
/// Its 5-6-5 pixel 0x8410 turned over by white's 0xffff: 0x7bef.
constexpr Color kWhiteXorGrey = 0x7b7d7b;

/// The GIF's pixels as the image decoder's reference gives them: 13 x 9, its first four columns
/// transparent.
class GifPixels {
public:
    GifPixels() {
        const std::string pam = ReadFixture("transparent.gif.pam");
        constexpr std::string_view kEnd = "ENDHDR\n";
        const size_t start = pam.find(kEnd);
        if (start != std::string::npos)
            rgba_ = pam.substr(start + kEnd.size());
    }
    static constexpr int kWidth = 13, kHeight = 9;

    bool Loaded() const { return rgba_.size() == size_t{kWidth} * kHeight * 4; }
    /// What shows where the pixel lands: the colour under it when it is transparent.
    Color Over(int column, int row, Color under) const {
        const auto byte = [&](int channel) {
            return static_cast<uint8_t>(rgba_[(size_t(row) * kWidth + column) * 4 + channel]);
        };
        if (byte(3) == 0)
            return under;
        return On565Screen(Color{byte(0)} << 16 | Color{byte(1)} << 8 | byte(2));
    }

private:
    std::string rgba_;
};

struct ExpectedPixel {
    int x, y;
    Color colour;
    const char* what;
};

/// Every pixel of the scene that the rules decide, in the cell's coordinates.
std::vector<ExpectedPixel> ExpectedScene(const GifPixels& gif) {
    std::vector<ExpectedPixel> pixels = {
        // drawLine includes both ends: Polyline through an extra point one to the right.
        {2, 2, kBlue, "line start"},
        {12, 2, kBlue, "line end"},
        {13, 2, kWhite, "after the line"},
        {1, 2, kWhite, "before the line"},
        {2, 5, kBlue, "a line of one point"},
        {3, 5, kWhite, "beside the one point"},
        {2, 6, kWhite, "below the one point"},
        {5, 5, kBlue, "diagonal start"},
        {7, 7, kBlue, "diagonal middle"},
        {9, 9, kBlue, "diagonal end"},
        {10, 9, kWhite, "the diagonal's extra point"},
        {6, 5, kWhite, "beside the diagonal"},
        // drawRect(15, 2, 8, 5) covers x 15..23, y 2..7.
        {15, 2, kRed, "rect corner"},
        {23, 2, kRed, "rect right corner"},
        {15, 7, kRed, "rect bottom corner"},
        {23, 7, kRed, "rect far corner"},
        {24, 2, kWhite, "right of the rect"},
        {15, 8, kWhite, "below the rect"},
        {19, 4, kWhite, "inside the rect"},
        // drawOval(30, 2, 10, 10): the oval of the 11 x 11 box, centre (35, 7), radius 5.
        {40, 7, kGreen, "oval right"},
        {30, 7, kGreen, "oval left"},
        {35, 2, kGreen, "oval top"},
        {35, 12, kGreen, "oval bottom"},
        {35, 7, kWhite, "oval centre"},
        {30, 2, kWhite, "oval box corner"},
        // drawRoundRect(45, 2, 12, 8, 4, 4): x 45..57, y 2..10, corners of radius 2 cut.
        {51, 2, kBlue, "round rect top"},
        {45, 6, kBlue, "round rect left"},
        {57, 6, kBlue, "round rect right"},
        {51, 10, kBlue, "round rect bottom"},
        {45, 2, kWhite, "round rect corner"},
        {51, 6, kWhite, "inside the round rect"},
        {58, 6, kWhite, "right of the round rect"},
        // drawArc(60, 2, 20, 20, 0, 90): as the oval of the box, one more each way, so the 21 x 21
        // box 60..80, 2..22, centre (70, 12), radius 10; the points from the rightmost on the
        // centre line, (80, 12), round to the top, (70, 2), which the polyline leaves as its end.
        {80, 12, kRed, "arc at 0 degrees"},
        {71, 2, kRed, "arc just short of 90 degrees"},
        {80, 9, kRed, "arc, the fourth point"},
        {70, 2, kWhite, "the polyline's end at 90 degrees"},
        {69, 2, kWhite, "arc past 90 degrees"},
        {80, 13, kWhite, "arc below 0 degrees"},
        {81, 12, kWhite, "right of the arc's box"},
        {60, 12, kWhite, "the arc's left"},
        // fillRect and clearRect cover x..x+w-1, y..y+h-1.
        {2, 22, kBlue, "fill corner"},
        {7, 25, kBlue, "fill far corner"},
        {8, 22, kWhite, "right of the fill"},
        {2, 26, kWhite, "below the fill"},
        {10, 22, kYellow, "cleared corner"},
        {15, 25, kYellow, "cleared far corner"},
        {16, 22, kWhite, "right of the cleared"},
        // fillOval(20, 22, 10, 10): x 20..29, y 22..31, centres x 24 | 25, y 27 | 26.
        {29, 27, kRed, "filled oval right, upper half"},
        {29, 26, kRed, "filled oval right, lower half"},
        {20, 27, kRed, "filled oval left"},
        {24, 22, kRed, "filled oval top, right half"},
        {25, 22, kRed, "filled oval top, left half"},
        {25, 31, kRed, "filled oval bottom"},
        {25, 27, kRed, "filled oval centre"},
        {20, 22, kWhite, "filled oval box corner"},
        {29, 23, kWhite, "outside the filled oval's curve"},
        {30, 27, kWhite, "right of the filled oval"},
        {25, 32, kWhite, "below the filled oval"},
        {33, 22, kRed, "fillOval 1 x 1"},
        {34, 22, kWhite, "right of the 1 x 1"},
        {33, 23, kWhite, "below the 1 x 1"},
        // fillRoundRect(36, 22, 10, 8, 4, 4): x 36..45, y 22..29.
        {40, 22, kGreen, "filled round rect top"},
        {36, 26, kGreen, "filled round rect left"},
        {45, 26, kGreen, "filled round rect right"},
        {40, 29, kGreen, "filled round rect bottom"},
        {36, 22, kWhite, "filled round rect corner"},
        {46, 26, kWhite, "right of the filled round rect"},
        {40, 30, kWhite, "below the filled round rect"},
        // fillArc(50, 22, 20, 20, 0, 90): the pie from (69, 32) round to the top at (59, 22)
        // and (60, 22), then down to the centre (60, 32).
        {69, 32, kBlue, "pie at 0 degrees"},
        {59, 22, kBlue, "pie top"},
        {60, 27, kBlue, "pie's edge to the centre"},
        {64, 27, kBlue, "inside the pie"},
        {70, 32, kWhite, "right of the pie"},
        {59, 27, kWhite, "left of the pie's edge"},
        {64, 36, kWhite, "below the pie"},
        // fillPolygon of (72, 22), (82, 22), (72, 32), with its outline.
        {73, 23, kRed, "inside the triangle"},
        {72, 32, kRed, "triangle's last corner"},
        {76, 24, kRed, "inside the triangle, further"},
        {81, 31, kWhite, "outside the triangle's slope"},
        {83, 22, kWhite, "right of the triangle"},
        // drawPolyline through (85, 22), (95, 22), (95, 30) omits its last point.
        {85, 22, kBlue, "polyline start"},
        {95, 22, kBlue, "polyline corner"},
        {95, 29, kBlue, "polyline before its end"},
        {95, 30, kWhite, "polyline's last point"},
        {90, 25, kWhite, "inside the polyline"},
        // drawPolygon of (85, 33), (95, 33), (85, 43) is closed.
        {85, 33, kBlue, "polygon first corner"},
        {95, 33, kBlue, "polygon second corner"},
        {85, 43, kBlue, "polygon last corner"},
        {90, 38, kBlue, "polygon slope"},
        {85, 38, kBlue, "polygon closing side"},
        {87, 36, kWhite, "inside the polygon"},
        // XOR by cyan: once over blue gives green, once over white red, twice the first colour.
        {5, 49, kGreen, "XOR once over blue"},
        {4, 52, kBlue, "below the XOR fill"},
        {18, 50, kGreen, "XOR over blue's end"},
        {22, 50, kRed, "XOR over white"},
        {25, 51, kRed, "XOR fill's far corner"},
        {26, 50, kWhite, "right of the XOR fill"},
        {10, 53, kBlue, "XOR fill twice"},
        {13, 54, kBlue, "XOR fill twice, far corner"},
        {30, 48, kWhite, "XOR line twice, start"},
        {40, 48, kWhite, "XOR line twice, end"},
        {30, 51, kRed, "XOR line once, start"},
        {40, 51, kRed, "XOR line once, end"},
        {41, 51, kWhite, "after the XOR line"},
        {44, 47, kWhite, "XOR rect twice, corner"},
        {52, 53, kWhite, "XOR rect twice, far corner"},
        {48, 47, kWhite, "XOR rect twice, side"},
        {66, 51, kWhite, "XOR oval twice, right"},
        {61, 46, kWhite, "XOR oval twice, top"},
        {70, 46, kRed, "XOR polygon's first corner, touched once"},
        {80, 46, kRed, "XOR polygon's second corner"},
        {70, 56, kRed, "XOR polygon's last corner"},
        {75, 51, kRed, "XOR polygon's slope"},
        {72, 48, kWhite, "inside the XOR polygon"},
        // The JPEG in XOR mode, once at (72, 68) and twice at (84, 68): white 0xffff over grey
        // 0x8410 gives 0x7bef.
        {72, 68, kWhiteXorGrey, "XOR image once"},
        {79, 75, kWhiteXorGrey, "XOR image once, far corner"},
        {80, 75, kWhite, "right of the XOR image"},
        {84, 68, kWhite, "XOR image twice"},
        {91, 75, kWhite, "XOR image twice, far corner"},
        // clipRect(2, 60, 10, 10), then clipRect(6, 64, 20, 20) narrows it, setClip replaces.
        {2, 60, kBlue, "first clip's corner"},
        {5, 69, kBlue, "first clip only"},
        {11, 63, kBlue, "first clip only, right"},
        {6, 64, kRed, "both clips' corner"},
        {11, 69, kRed, "both clips' far corner"},
        {12, 64, kWhite, "right of both clips"},
        {1, 60, kWhite, "left of the first clip"},
        {2, 59, kWhite, "above the first clip"},
        {20, 60, kGreen, "the replaced clip"},
        {24, 64, kGreen, "the replaced clip's far corner"},
        {25, 64, kWhite, "right of the replaced clip"},
        {20, 65, kWhite, "below the replaced clip"},
        // An 8 x 8 image at (52, 60) under a clip 8 x 5.
        {52, 60, kGrey, "clipped image"},
        {59, 64, kGrey, "clipped image's last row"},
        {59, 65, kWhite, "the image below its clip"},
        // A big oval translated to (64, 60), clipped to 6 x 6 there.
        {64, 60, kBlue, "translated clip"},
        {69, 65, kBlue, "translated clip's far corner"},
        {70, 65, kWhite, "right of the translated clip"},
        {69, 66, kWhite, "below the translated clip"},
        // The JPEG at (18, 82), and scaled to 16 x 16 at (76, 90).
        {18, 82, kGrey, "JPEG corner"},
        {25, 89, kGrey, "JPEG far corner"},
        {26, 82, kWhite, "right of the JPEG"},
        {76, 90, kGrey, "scaled JPEG corner"},
        {91, 105, kGrey, "scaled JPEG far corner"},
        {92, 105, kWhite, "right of the scaled JPEG"},
        {76, 106, kWhite, "below the scaled JPEG"},
        // copyArea of (2, 22, 14, 4) by (74, 60): blue, white, yellow.
        {76, 82, kBlue, "copied fill"},
        {81, 85, kBlue, "copied fill's far corner"},
        {82, 82, kWhite, "copied gap"},
        {84, 82, kYellow, "copied clear"},
        {89, 85, kYellow, "copied clear's far corner"},
        {90, 82, kWhite, "right of the copy"},
        {76, 86, kWhite, "below the copy"},
        // drawImage(gif, 46, 82, 26, -1, green): 26 x 18, its transparent columns on green.
        {46, 82, kGreen, "background under transparent pixels"},
        {53, 99, kGreen, "background under the last transparent pixel"},
        {47, 98, kGreen, "background below the image's own height"},
        {72, 99, kWhite, "right of the scaled image"},
        {46, 100, kWhite, "below the scaled image"},
    };
    // The GIF at (2, 82) over blue, mirrored left to right at (30, 82) and top to bottom at
    // (2, 100), and scaled twice at (46, 82).
    const struct {
        int column, row;
    } gifPoints[] = {{0, 0}, {3, 8}, {4, 0}, {12, 0}, {4, 8}, {12, 8}, {7, 4}};
    for (const auto& [column, row] : gifPoints) {
        pixels.push_back({2 + column, 82 + row, gif.Over(column, row, kBlue), "GIF"});
        pixels.push_back({42 - column, 82 + row, gif.Over(column, row, kBlue), "mirrored GIF"});
        pixels.push_back({2 + column, 108 - row, gif.Over(column, row, kBlue), "GIF upside down"});
        pixels.push_back(
            {47 + 2 * column, 83 + 2 * row, gif.Over(column, row, kGreen), "GIF doubled"});
    }
    return pixels;
}

class AppletDrawing : public AppletPageTest {
protected:
    void OpenScene() {
        InstallPlugin();
        ServeAppletClass("/PrimitivesApplet.class", "PrimitivesApplet");
        server.Serve("/clear.gif", HttpReply::Ok(ReadFixture("transparent.gif"), "image/gif"));
        server.Serve("/grey.jpg",
                     HttpReply::Ok(ReadWholeFile(std::string{JAVA_IMAGE_DIR} + "/grey128.jpg"),
                                   "image/jpeg"));
        server.Serve("/scene.html",
                     HttpReply::Ok("<applet code=PrimitivesApplet.class width=200 height=120>"
                                   "</applet>"));
        Start();
        Open(server.Url("/scene.html"));
    }

    /// Where the applet lies in the page: found by the magenta first row of both cells, once
    /// both show their images.
    std::optional<platform::Rect> AwaitScene() {
        platform::Rect applet;
        const bool shown = platform::testing::RunUntil([&] {
            const platform::Picture shot = Shot();
            applet = BoundsOf(shot, kMagenta);
            return applet.width == kAppletSize.width &&
                   ColorAt(shot, applet.x + 18, applet.y + 82) == kGrey &&
                   ColorAt(shot, applet.x + kCellWidth + 18, applet.y + 82) == kGrey;
        });
        if (!shown)
            return std::nullopt;
        return platform::Rect::At(applet.origin(), kAppletSize);
    }

    /// The differences from the rules, one a line; empty when every pixel is right.
    std::string Differences(const platform::Rect& applet) {
        const GifPixels gif;
        if (!gif.Loaded())
            return "the GIF's reference pixels are missing";
        const platform::Picture shot = Shot();
        std::ostringstream out;
        for (const auto& [cell, left] :
             {std::pair{"window", 0}, std::pair{"offscreen", kCellWidth}}) {
            for (const ExpectedPixel& pixel : ExpectedScene(gif)) {
                const Color seen = ColorAt(shot, applet.x + left + pixel.x, applet.y + pixel.y);
                if (seen != pixel.colour) {
                    out << cell << " (" << pixel.x << ", " << pixel.y << ") " << pixel.what << ": "
                        << std::hex << seen << " for " << pixel.colour << std::dec << "\n";
                }
            }
        }
        const auto black = [](Color c) { return c == kBlack; };
        for (const int left : {0, kCellWidth}) {
            // The text's clip is (30, 60, 20, 16); nothing black lies beside it.
            if (CountOf(shot, {applet.x + left + 30, applet.y + 60, 20, 16}, black) == 0)
                out << "no text inside its clip at " << left << "\n";
            if (CountOf(shot, {applet.x + left + 50, applet.y + 58, 2, 20}, black) != 0)
                out << "text right of its clip at " << left << "\n";
            if (CountOf(shot, {applet.x + left + 30, applet.y + 76, 20, 4}, black) != 0)
                out << "text below its clip at " << left << "\n";
        }
        return out.str();
    }

    /// The differences once the picture has no more, or the time ran out.
    std::string Settled(const platform::Rect& applet) {
        std::string differences;
        (void)platform::testing::RunUntil([&] {
            differences = Differences(applet);
            return differences.empty();
        });
        return differences;
    }

    /// The applet's own window: the innermost of the page's windows that lie where it does (the
    /// applet's frame holds it).
    platform::DrawnWindow* AppletWindow(const platform::Rect& applet) {
        platform::Window& pageWindow = page();
        platform::DrawnWindow* innermost = nullptr;
        std::vector<platform::Window*> open{&pageWindow};
        while (!open.empty()) {
            platform::Window* window = open.back();
            open.pop_back();
            const platform::Point corner = pageWindow.FromScreen(window->ToScreen({}));
            auto* drawn = dynamic_cast<platform::DrawnWindow*>(window);
            if (window != &pageWindow && drawn && corner == applet.origin() &&
                window->ClientSize() == applet.size())
                innermost = drawn;
            open.insert(open.end(), window->Children().begin(), window->Children().end());
        }
        return innermost;
    }
};

TEST_F(AppletDrawing, DrawsEveryPrimitiveByTheRulesOnTheWindowAndOffscreen) {
    OpenScene();
    const std::optional<platform::Rect> applet = AwaitScene();
    ASSERT_TRUE(applet) << "the applet showed both cells with their images";
    EXPECT_EQ(Settled(*applet), "");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(AppletDrawing, PaintsTheSameAgainAfterAnotherWindowHasCoveredIt) {
    OpenScene();
    const std::optional<platform::Rect> applet = AwaitScene();
    ASSERT_TRUE(applet);
    platform::DrawnWindow* window = AppletWindow(*applet);
    ASSERT_NE(window, nullptr);
    {
        // A window over the applet; where the screen keeps nothing under it, the applet's
        // pixels are lost, and uncovering exposes them.
        platform::DrawnWindow cover{platform::Screen()};
        cover.SetBounds(platform::Rect::At(page().ToScreen(applet->origin()), applet->size()));
        cover.BringToTop();
        platform::DrawContext{cover}.Fill(platform::Rect::At({}, applet->size()), kBlack);
        platform::DrawContext{*window}.Fill(platform::Rect::At({}, applet->size()), kBlack);
        platform::testing::Settle();
    }
    ASSERT_EQ(ColorAt(Shot(), applet->x + 18, applet->y + 82), kBlack) << "the pixels were lost";
    window->Invalidate();
    EXPECT_TRUE(platform::testing::RunUntil([&] {
        return ColorAt(Shot(), applet->x + 18, applet->y + 82) == kGrey;
    })) << "the applet painted again";
    EXPECT_EQ(Settled(*applet), "");
}

}  // namespace
