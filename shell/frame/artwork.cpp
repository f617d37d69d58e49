// Icons are drawn on a grid of 64 x 64, four times the size at which the tool bars show them.
#include "shell/frame/artwork.h"

#include <cmath>
#include <numbers>

#include "platform/draw_context.h"
#include "platform/font.h"

using platform::Color;
using platform::Picture;
using platform::Point;

namespace {

constexpr int kGrid = 64;
constexpr int kStrokeWidth = 7;
constexpr int kFullTurn = 360;

constexpr Color kInk = 0x3a4656;
constexpr Color kFaint = 0x9aa4b2;
constexpr Color kBlue = 0x1f5fa8;
constexpr Color kGreen = 0x2e8b46;
constexpr Color kRed = 0xc8372d;
constexpr Color kGold = 0xe09b1a;

using Stroke = std::vector<Point>;

/// Clockwise, in degrees from three o'clock.
Stroke Arc(Point center, int radius, int from, int to) {
    constexpr int kStep = 12;
    Stroke points;
    for (int degrees = from; degrees <= to; degrees += kStep) {
        const double angle = 2 * std::numbers::pi * degrees / kFullTurn;
        points.push_back({center.x + static_cast<int>(std::lround(radius * std::cos(angle))),
                          center.y + static_cast<int>(std::lround(radius * std::sin(angle)))});
    }
    return points;
}

Picture Icon(Color color, const std::vector<Stroke>& strokes,
             const std::vector<Stroke>& fills = {}) {
    Picture icon{{kGrid, kGrid}, platform::PixelFormat::Argb32};
    platform::DrawContext context{icon};
    context.SetSmooth(kStrokeWidth);
    for (const Stroke& fill : fills)
        context.FillPolygon(fill, color);
    for (const Stroke& stroke : strokes)
        context.Polyline(stroke, color);
    return icon;
}

Picture RightArrow(Color color) {
    return Icon(color, {{{8, 32}, {54, 32}}, {{34, 12}, {54, 32}, {34, 52}}});
}

Picture Cross(Color color) {
    return Icon(color, {{{14, 14}, {50, 50}}, {{50, 14}, {14, 50}}});
}

Picture Plug(Color color) {
    return Icon(color, {{{23, 6}, {23, 20}}, {{41, 6}, {41, 20}}, {{32, 44}, {32, 59}}},
                {{{12, 20}, {52, 20}, {52, 34}, {40, 47}, {24, 47}, {12, 34}}});
}

Picture FourArrows(Color color) {
    return Icon(color, {{{32, 14}, {32, 50}}, {{14, 32}, {50, 32}}},
                {{{32, 0}, {44, 15}, {20, 15}},
                 {{32, 64}, {44, 49}, {20, 49}},
                 {{0, 32}, {15, 20}, {15, 44}},
                 {{64, 32}, {49, 20}, {49, 44}}});
}

/// A lark on the wing, above the brim of the world.
void DrawEmblem(platform::DrawContext& context, Point origin, int scale) {
    const auto placed = [&](Stroke points) {
        for (Point& point : points)
            point = {origin.x + point.x * scale, origin.y + point.y * scale};
        return points;
    };
    context.SetSmooth(3 * scale);
    context.FillEllipse({origin.x, origin.y, kGrid * scale, kGrid * scale}, kBlue);
    context.Polyline(Arc({origin.x + 32 * scale, origin.y + 92 * scale}, 44 * scale, 246, 294),
                     kGold);
    context.FillPolygon(placed({{9, 38},
                                {25, 30},
                                {17, 11},
                                {37, 24},
                                {44, 19},
                                {49, 20},
                                {56, 23},
                                {49, 26},
                                {43, 35},
                                {31, 39},
                                {22, 38},
                                {15, 43}}),
                        platform::kWhite);
}

}  // namespace

Picture Shell_DrawCommandBarImage(int image) {
    switch (static_cast<CommandBarImage>(image)) {
    case Image_Back: return Icon(kBlue, {{{56, 32}, {10, 32}}, {{30, 12}, {10, 32}, {30, 52}}});
    case Image_Forward: return RightArrow(kBlue);
    case Image_Refresh:
        return Icon(kGreen, {Arc({32, 33}, 22, 24, 312)}, {{{59, 3}, {59, 28}, {34, 28}}});
    case Image_Disconnected: return Plug(kFaint);
    case Image_Open:
        return Icon(kGold, {}, {{{4, 10}, {24, 10}, {31, 18}, {60, 18}, {60, 54}, {4, 54}}});
    case Image_Add:
        return Icon(kGold, {},
                    {{{32, 2},
                      {41, 22},
                      {63, 24},
                      {46, 39},
                      {51, 60},
                      {32, 49},
                      {13, 60},
                      {18, 39},
                      {1, 24},
                      {23, 22}}});
    case Image_ScrollModeOff: return FourArrows(kFaint);
    case Image_Connected: return Plug(kGreen);
    case Image_Stop: return Cross(kRed);
    case Image_ScrollModeOn: return FourArrows(kBlue);
    case kCommandBarImageCount: break;
    }
    return {};
}

// The busy frames: first the ring grows by a step a frame, then the whole ring turns.
Picture Shell_DrawJumpBarImage(int image) {
    constexpr Point kCenter{kGrid / 2, kGrid / 2};
    constexpr int kRadius = 22;
    constexpr int kGrowth = 36;
    constexpr int kLength = kGrowth * (Image_FirstBusyLoop - Image_FirstBusy);
    constexpr int kTurn = kFullTurn / (Image_LastBusy - Image_FirstBusyLoop + 1);
    if (image == Image_Jump)
        return RightArrow(kGreen);
    if (image < Image_FirstBusyLoop)
        return Icon(kBlue, {Arc(kCenter, kRadius, 0, kGrowth * image)});
    const int start = kTurn * (image - Image_FirstBusyLoop + 1);
    return Icon(kBlue, {Arc(kCenter, kRadius, start, start + kLength)});
}

Picture Shell_DrawFindBarImage(int image) {
    switch (static_cast<FindBarImage>(image)) {
    case Image_FindNext: return Icon(kBlue, {{{12, 22}, {32, 44}, {52, 22}}});
    case Image_FindPrevious: return Icon(kBlue, {{{12, 42}, {32, 20}, {52, 42}}});
    case Image_CloseBar: return Cross(kInk);
    case kFindBarImageCount: break;
    }
    return {};
}

std::vector<Picture> Shell_DrawListBarImages() {
    const Picture pencil =
        Icon(kBlue, {{{12, 52}, {18, 36}, {46, 8}, {56, 18}, {28, 46}, {12, 52}}});
    return {RightArrow(kGreen), pencil, Cross(kRed)};
}

Picture Shell_DrawCruiseBarImage(int image) {
    switch (static_cast<CruiseBarImage>(image)) {
    case Image_PreviousCruisePage: return Icon(kBlue, {{{42, 10}, {20, 32}, {42, 54}}});
    case Image_NextCruisePage: return Icon(kBlue, {{{22, 10}, {44, 32}, {22, 54}}});
    case Image_StartCruise: return Icon(kGreen, {}, {{{14, 6}, {56, 32}, {14, 58}}});
    case Image_CruiseSetting:
        return Icon(kInk, {Arc({32, 32}, 18, 0, kFullTurn),
                           {{32, 4}, {32, 14}},
                           {{32, 50}, {32, 60}},
                           {{4, 32}, {14, 32}},
                           {{50, 32}, {60, 32}}});
    case Image_HideCruiseBar: return Cross(kInk);
    case kCruiseBarImageCount: break;
    }
    return {};
}

Picture Shell_DrawSecurityImage() {
    return Icon(kGold, {Arc({32, 22}, 13, 156, 384)}, {{{10, 28}, {54, 28}, {54, 60}, {10, 60}}});
}

Picture Shell_DrawProgramIcon() {
    Picture icon{{kGrid, kGrid}, platform::PixelFormat::Argb32};
    platform::DrawContext context{icon};
    DrawEmblem(context, {}, 1);
    return icon;
}

Picture Shell_DrawProductPicture(std::string_view note) {
    constexpr platform::Size kSize{220, 236};
    constexpr int kEmblemScale = 2;
    constexpr int kEmblemTop = 20;
    constexpr int kNameTop = 158;
    constexpr int kNoteTop = 200;
    Picture picture{kSize, platform::PixelFormat::Rgb32};
    platform::DrawContext context{picture};
    DrawEmblem(context, {(kSize.width - kGrid * kEmblemScale) / 2, kEmblemTop}, kEmblemScale);
    const auto centered = [&](std::string_view text, const platform::Font& font, int top,
                              Color color) {
        context.Text({(kSize.width - font.Width(text)) / 2, top}, text, font, color);
    };
    centered("Brimlark v3.0", platform::Font{{.height = 30, .bold = true}}, kNameTop, kBlue);
    centered(note, platform::Font{{.height = 14}}, kNoteTop, kInk);
    return picture;
}
