// Drawing the engine's bitmaps on 5-6-5 pixels.
#include <algorithm>

#include "image/bitmap.h"
#include "platform/picture.h"
#include "shell/host_tables/draw_context.h"
#include "shell/host_tables/port_tables.h"

using platform::Rect;

namespace {

// Where this bit is set in an Argb1555 pixel, DrawRow keeps what the target already shows.
constexpr uint16_t kTransparentBit = 0x8000;

// Keeps the top five, six and five bits of the channels. With channels of 0 to 255, full red alone
// gives 0xf800 and white gives 0xffff.
constexpr uint16_t To565(TColor color) {
    return static_cast<uint16_t>((TColor_Red(color) >> 3) << 11 | (TColor_Green(color) >> 2) << 5 |
                                 TColor_Blue(color) >> 3);
}

// Red and green move up one bit, while the second mask also keeps green's lowest bit in place to
// fill the sixth green bit. Full green 0x03e0 becomes 0x07c0 | 0x0020 = 0x07e0, so the brightest
// level stays the brightest.
constexpr uint16_t From555(uint16_t pixel) {
    constexpr uint16_t kRedAndGreen = 0x7fe0;
    constexpr uint16_t kLowGreenAndBlue = 0x3f;
    return static_cast<uint16_t>((pixel & kRedAndGreen) << 1 | (pixel & kLowGreenAndBlue));
}

/// Lays the pixels of a bitmap's row from `x` on over `target`. They are either opaque or left out.
void DrawRow(const TBitmap& bitmap, int x, int y, std::span<uint16_t> target) {
    if (TPixelFormat_Size(bitmap.format) == sizeof(TPixel)) {
        // The loop runs over the target's length, so the row must have that many pixels from `x`
        // on. DrawBitmap sees to this by cutting both to the same part.
        const auto source = TBitmap_Row<TPixel>(bitmap, y).subspan(x);
        for (size_t i = 0; i < target.size(); ++i) {
            if (TPixel_Transparency(source[i]) == kOpaque)
                target[i] = To565(source[i]);
        }
        return;
    }
    const auto source = TBitmap_Row<uint16_t>(bitmap, y).subspan(x, target.size());
    if (bitmap.format == PixelFormat::Argb1555) {
        for (size_t i = 0; i < target.size(); ++i) {
            if (!(source[i] & kTransparentBit))
                target[i] = From555(source[i]);
        }
    } else if (bitmap.format == PixelFormat::Rgb565Alpha) {
        // Alpha values lie row after row without padding: in a bitmap 10 wide, x 3 of row 2 is
        // entry 23.
        const size_t start = static_cast<size_t>(y) * bitmap.width + x;
        for (size_t i = 0; i < target.size(); ++i) {
            if (bitmap.alpha[start + i] == kOpaque)
                target[i] = source[i];
        }
    } else {
        std::copy(source.begin(), source.end(), target.begin());
    }
}

/// Draws the part of the bitmap that lies in `area`, when its top left is at `origin`.
void DrawBitmap(const platform::Picture& target, const Rect& area, const TBitmap& bitmap,
                platform::Point origin) {
    if (bitmap.format == PixelFormat::None)
        return;
    // With origin x -4, a bitmap 10 wide and a wide area starting at 0, the part is 6 wide from 0
    // on, and its rows are read from column 0 + 4 = 4.
    const Rect part = Intersection(area, Rect::At(origin, {bitmap.width, bitmap.height}));
    for (int y = part.y; y < part.y + part.height; ++y)
        DrawRow(bitmap, part.x - origin.x, y - origin.y,
                target.Row<uint16_t>(y).subspan(part.x, part.width));
}

void Shell_GfxDrawImage16(THostPage*, THostDrawContext* hostContext, TBitmap& bitmap,
                          const TRect& destination, int sourceX, int sourceY) {
    CDrawContext& context = CDrawContext::Of(hostContext);
    // The origin is where the bitmap's own corner would fall: for destination x 100 and sourceX 30
    // it is 70, so column 30 lands on 100.
    if (context.AddDirtyRect(destination))
        DrawBitmap(context.target(), Intersection(ToPlatform(destination), context.clip()), bitmap,
                   {SaturatingSub(destination.x, sourceX), SaturatingSub(destination.y, sourceY)});
}

/// The starts of the tiles that reach into the visible span, on one axis.
struct TileRun {
    TileRun(int64_t anchor, int length, bool repeats, int visibleStart, int visibleLength)
        : first{Saturate32(anchor)}, last{first} {
        // `first` and `last` stay equal, so the caller's loop draws one tile.
        if (!repeats)
            return;
        // Steps back from the visible start to the nearest tile start. With tiles of 10 and the
        // visible start at 32, anchor 5 gives remainder 7 and `first` 25. Anchor 50 gives -18 % 10
        // = -8, which the added length turns into 2, so `first` is 30.
        first =
            visibleStart - static_cast<int>(((visibleStart - anchor) % length + length) % length);
        last = visibleStart + visibleLength - 1;
    }
    int first;
    int last;
};

void Shell_GfxTileImage(THostPage*, THostDrawContext* hostContext, TBitmap& bitmap,
                        const TRect& area, int offsetX, int offsetY, bool repeatX, bool repeatY) {
    CDrawContext& context = CDrawContext::Of(hostContext);
    // A size of zero would make TileRun divide by zero and keep the loops below from advancing.
    // This test comes first, so such a bitmap marks nothing dirty either.
    if (bitmap.width <= 0 || bitmap.height <= 0 || !context.AddDirtyRect(area))
        return;
    const Rect visible = Intersection(ToPlatform(area), context.clip());
    const TileRun across{int64_t{area.x} + offsetX, bitmap.width, repeatX, visible.x,
                         visible.width};
    const TileRun down{int64_t{area.y} + offsetY, bitmap.height, repeatY, visible.y,
                       visible.height};
    // The counters are 64 bits wide because the step past `last` may exceed an int. Inside the
    // loop they are at most `last`, so the casts back lose nothing.
    for (int64_t y = down.first; y <= down.last; y += bitmap.height) {
        for (int64_t x = across.first; x <= across.last; x += bitmap.width)
            DrawBitmap(context.target(), visible, bitmap,
                       {static_cast<int>(x), static_cast<int>(y)});
    }
}

// A sub-window has no back buffer of that depth, so the area takes a detour through one.
void Shell_SubWinDrawBitmap(THostSubWindow*, THostDrawContext* hostContext, TBitmap& bitmap,
                            const TRect& destination, int sourceX, int sourceY) {
    CDrawContext& context = CDrawContext::Of(hostContext);
    const Rect area = Intersection(ToPlatform(destination), context.clip());
    const platform::Picture scratch{area.size(), platform::PixelFormat::Rgb565};
    // The area's present pixels go into the scratch picture first, because DrawRow leaves
    // transparent pixels untouched and the whole scratch picture is copied back at the end.
    platform::DrawContext{scratch}.Copy({}, context.target(), area);
    // The origin is relative to the scratch picture. With destination x 40, sourceX 5 and a clip
    // that starts at 60, it is 40 - 5 - 60 = -25, so column 25 lands on scratch column 0, which is
    // column 60 of the target.
    DrawBitmap(scratch, scratch.bounds(), bitmap,
               {Saturate32(int64_t{destination.x} - sourceX - area.x),
                Saturate32(int64_t{destination.y} - sourceY - area.y)});
    context.Copy(area.origin(), scratch, scratch.bounds());
}

}  // namespace

void Shell_FillImageSlots(THostGraphicsFuncs& graphics, THostSubWindowFuncs& subWindows) {
    graphics.DrawImage = Shell_GfxDrawImage16;
    graphics.TileImage = Shell_GfxTileImage;
    subWindows.DrawBitmap = Shell_SubWinDrawBitmap;
}
