/*
 * Paints an entry's image for one of its uses: as content in a box, as a list marker, or tiled as
 * a background. Content and markers get their bitmap from `SourceOf`, which can keep a scaled copy
 * in the use once the image will no longer change; `ForDisplay` scales and converts what the host
 * cannot take as it is. Content that still lacks rows gets a placeholder there, while markers and
 * backgrounds wait until the frame is whole. Drawing runs inside an `ImageWorkScope`, so that the
 * out-of-memory handler leaves the images alone meanwhile.
 */
#include "layout/images/image_drawing.h"

#include <algorithm>

#include "image/image.h"
#include "layout/canvas/canvas.h"
#include "layout/canvas/doc_font.h"
#include "layout/images/doc_images.h"
#include "layout/images/image_decoding.h"
#include "layout/images/image_document_calls.h"
#include "layout/layout.h"

namespace {

/// Around the placeholder's icon, and between the icon and the text.
constexpr int kPlaceholderGap = 5;
constexpr TColor kSunkenShade = 0x808080;
constexpr TColor kSunkenLight = 0xC0C0C0;

/// A background this small on one side is first tiled to the larger size, to spare the host calls.
constexpr int kTinyTile = 16;
constexpr int kPreTiledSize = 32;

TSize SizeOf(const TBitmap& bitmap) {
    return {bitmap.width, bitmap.height};
}

/// The frame on show, or null when there is nothing to draw.
TBitmap* CurrentFrame(const TImageEntry& entry) {
    // A failed entry may still have frames, so the flag is tested as well. A frame that is only
    // partly decoded does count, from its first row on.
    if (!entry.image || entry.flags.has(ImageFlag::Failed) ||
        TImage_GetFrameCount(*entry.image) == 0)
        return nullptr;
    TBitmap* frame = TImage_GetFrame(*entry.image, entry.image->currentFrame);
    return frame && frame->decodedRows > 0 ? frame : nullptr;
}

/// Whether the image is one frame that will never change, so that copies of it can be kept.
bool IsStill(const TImageEntry& entry) {
    // The entry must have an image; callers make sure of that by finding a frame first.
    return entry.state == ImageState::Finished && TImage_GetFrameCount(*entry.image) == 1;
}

bool IsReadyAt(const TBitmap& frame, TSize size) {
    return SizeOf(frame) == size && frame.flags.has(BitmapFlag::Converted);
}

/// `frame` itself when the host can take it at that size, else a copy in `spare`; null on failure.
TBitmap* ForDisplay(const TDocImages& images, TBitmap& frame, TSize size, TBitmap& spare) {
    // The answer may point to `spare`, which therefore has to outlive the drawing.
    if (IsReadyAt(frame, size))
        return &frame;
    // A converted frame already has the host's format, so only the format of an unconverted one is
    // looked up in the map.
    const PixelFormat format = frame.flags.has(BitmapFlag::Converted)
                                   ? frame.format
                                   : TImageFormatMap_Get(*images.engine->formats, frame.format);
    return TBitmap_InitScaledCopy(spare, format, size.width, size.height, frame) ? &spare : nullptr;
}

/// Makes sure that the use's own copy is the frame at `size`, unless the frame itself will do.
void TImageUse_DrawCurrentFrame(TDocImages& images, TImageUse& use, TBitmap& frame, TSize size) {
    // The copy is made from a frame that no longer changes, so its size alone tells whether it is
    // still good.
    if (use.copy && SizeOf(*TImage_GetFrame(*use.copy, 0)) == size)
        return;
    // This also clears `copyFailed`, so each draw without a fitting copy tries again.
    TImageUse_DropCopy(use);
    if (IsReadyAt(frame, size))
        return;
    ScopedImage copy{TImage_Create(*images.engine->formats)};
    TBitmap scaled;
    // `ForDisplay` cannot answer `frame` itself here, as that case has just returned, so on
    // success `scaled` holds the pixels that move into the copy. On failure `ScopedImage` frees
    // the unfinished copy.
    use.copyFailed = !copy || !ForDisplay(images, frame, size, scaled) ||
                     !TImage_AddFrame(*copy, std::move(scaled));
    if (!use.copyFailed)
        use.copy = copy.release();
}

/// The bitmap to draw `use` from, with its own copy brought up to date when the settings ask for
/// one.
TBitmap* SourceOf(TDocImages& images, TImageUse& use, TSize size) {
    TBitmap* frame = CurrentFrame(use.entry());
    // A frame that is still growing, or one of several, would soon leave a kept copy out of date,
    // so it is drawn directly.
    if (!frame || !IsStill(use.entry()) || !frame->flags.has(BitmapFlag::Decoded) ||
        !images.layout->options->scaledImageCopies)
        return frame;
    TImageUse_DrawCurrentFrame(images, use, *frame, size);
    // After a failed copy nothing is drawn from the frame: null makes the placeholder fill the
    // box, with the picture for a broken image. No copy and no failure means that the frame fits
    // as it is.
    return use.copyFailed ? nullptr : use.copy ? TImage_GetFrame(*use.copy, 0) : frame;
}

// Scales the decoded rows to the height on screen, rounding up: 50 of 100 rows in a box 30 high
// give 15, and 1 of 100 gives 1. Without a frame it is 0, so the placeholder covers the whole box.
// The product is taken in 64 bits so that it cannot overflow.
int RowsReady(const TBitmap* frame, int height) {
    return frame ? static_cast<int>(CeilDiv(int64_t{frame->decodedRows} * height, frame->height))
                 : 0;
}

bool DrawRows(TDocImages& images, const TCanvas& canvas, TBitmap& frame, const TRect& box) {
    TBitmap spare;
    // The whole frame is scaled to the full box, and only the height drawn is cut down, so rows
    // keep their place as more of them arrive.
    TBitmap* bitmap = ForDisplay(images, frame, {box.width, box.height}, spare);
    if (bitmap)
        TCanvas_DrawImage(canvas, *bitmap, {box.x, box.y, box.width, RowsReady(&frame, box.height)},
                          0, 0);
    return bitmap;
}

bool IsWorthDrawing(const TCanvas& canvas, const TRect& box) {
    return box.width > 0 && box.height > 0 && TCanvas_MeetsClip(canvas, box);
}

TBitmap* IconFrame(const TDocImages& images, BuiltinImage which) {
    const TImage* icon = images.engine->builtinImage(which);
    return icon ? TImage_GetFrame(*icon, 0) : nullptr;
}

// The pictures are tried in the order placeholder, broken, loading. One that the host did not give
// falls through to the next, and the answer is null only when the loading picture is missing too.
TBitmap* IconFor(const TDocImages& images, const TImageUse& use) {
    const Flags<ImageFlag> flags = use.entry().flags;
    TBitmap* icon =
        flags.has(ImageFlag::Placeholder) ? IconFrame(images, BuiltinImage::Placeholder) : nullptr;
    if (!icon && (use.copyFailed || flags.hasAny(ImageFlag::Failed | ImageFlag::DecodeError)))
        icon = IconFrame(images, BuiltinImage::Broken);
    return icon ? icon : IconFrame(images, BuiltinImage::Loading);
}

const TDocFont* PlaceholderFont(const TDocImages& images) {
    return images.fonts->empty() ? nullptr : &*images.fonts->begin();
}

int MeasureAltText(TDocImages& images, const TDocFont& font, std::string_view text) {
    const TImageDocumentCalls& calls = TImages_DocumentCalls();
    const TLayout& layout = *images.layout;
    return TCanvas_MeasureText(layout.options->canvas.measure(*layout.frame), font, text,
                               calls.charset(*images.document));
}

void TImage_DrawBorder(const TCanvas& canvas, const TRect& box) {
    TRect inner = box;
    // The border is one pixel thick, but a box only one pixel wide or high is not inset in that
    // direction, as 1 / 2 is 0.
    TRect_Inset(inner, std::min(box.width / 2, 1), std::min(box.height / 2, 1));
    constexpr BorderStyle kSolid = BorderStyle::Solid;
    TCanvas_DrawBorder(canvas, box, inner, {kSunkenShade, kSunkenLight, kSunkenLight, kSunkenShade},
                       {kSolid, kSolid, kSolid, kSolid});
}

void DrawAltText(TDocImages& images, const TCanvas& canvas, const TImageUse& use, TRect box,
                 int iconWidth) {
    const std::string_view text = TStrHandle_View(use.altText);
    const TDocFont* font = PlaceholderFont(images);
    // The gap is counted on both sides of the icon. Beside an icon 16 wide the text starts at 26,
    // and a box no wider than that shows none.
    const int indent = iconWidth + 2 * kPlaceholderGap;
    if (text.empty() || !font || box.width <= indent)
        return;
    const int height = font->metrics.height;
    // The text is centred in a low box but stays within 5 pixels of the top: for a font 14 high, a
    // box of 18 gives 2, one of 100 gives 5, and one of 10 gives 0 instead of a negative offset.
    TRect_Offset(box, indent, std::clamp((box.height - height) / 2, 0, kPlaceholderGap));
    TCanvas_DrawText(canvas, font->hostFont, text,
                     TImages_DocumentCalls().charset(*images.document),
                     {box.x, box.y, box.width - indent, height}, kBlack);
}

// The placeholder is laid out for the whole box but clipped to the rows still missing, so the
// arriving image covers it bit by bit without moving its icon or text.
void TImageUse_DrawPlaceholder(TDocImages& images, const TCanvas& canvas, const TImageUse& use,
                               const TRect& box, int rowsReady) {
    const TRect savedClip = TCanvas_GetViewRect(canvas);
    TRect missing = box;
    TRect_InsetEdges(missing, rowsReady, 0, 0, 0);
    // Staying within the clip that was set keeps a partial repaint from drawing outside its area.
    // Returning here is fine because the clip has not been changed yet.
    if (!TRect_Intersect(missing, savedClip, &missing))
        return;
    TCanvas_SetClipRect(canvas, missing);
    TBitmap* icon = IconFor(images, use);
    if (icon) {
        TRect place{box.x, box.y, icon->width, icon->height};
        TRect_Offset(place, kPlaceholderGap, kPlaceholderGap);
        DrawRows(images, canvas, *icon, place);
    }
    DrawAltText(images, canvas, use, box, icon ? icon->width : 0);
    TImage_DrawBorder(canvas, box);
    // The caller goes on to draw the finished rows, which the narrowed clip would cut off.
    TCanvas_SetClipRect(canvas, savedClip);
}

TSize Zoomed(const TLayout& layout, TSize size) {
    const TLayoutFrameCalls& calls = layout.options->frameCalls;
    return {calls.scaleZoom(*layout.frame, size.width),
            calls.scaleZoom(*layout.frame, size.height)};
}

// A percentage applies to the space that the tile leaves free: 50% with a tile of 20 in an area of
// 100 gives 40, which centres it. A tile of 120 gives -10.
TPoint TileOffset(const TCanvas& canvas, const TRect& area, const TBackground& background,
                  TSize tile) {
    TPoint offset{
        background.xIsPercent ? PercentOf(background.x, SaturatingSub(area.width, tile.width))
                              : background.x,
        background.yIsPercent ? PercentOf(background.y, SaturatingSub(area.height, tile.height))
                              : background.y};
    // For a use without an owner the canvas origin is taken off, unless the background is fixed:
    // an offset of 0 with an origin of 30 becomes -30.
    if (!background.image->owner && background.attachment != CssKeyword::Fixed)
        offset = {SaturatingSub(offset.x, canvas.origin.x),
                  SaturatingSub(offset.y, canvas.origin.y)};
    return offset;
}

/// A larger tile made of a tiny one, kept in the use when it is final and else in `spare`.
TBitmap* PreTiled(TImageUse& use, ScopedImage& spare) {
    // A larger tile kept from an earlier draw is used as it is. For an image that can still
    // change, the tile is built anew on each draw and lives only as long as the caller's `spare`.
    if (!use.copy) {
        spare.reset(TImage_CreateTiled(*use.entry().image, kPreTiledSize, kPreTiledSize));
        if (spare && IsStill(use.entry()))
            use.copy = spare.release();
    }
    const TImage* tiled = use.copy ? use.copy : spare.get();
    // Null means that no tile could be made, and the caller then leaves the background out.
    return tiled ? TImage_GetFrame(*tiled, 0) : nullptr;
}

/// Repeats `tile`, the current frame of the background's image, over `area`.
void TImage_DrawTiled(TDocImages& images, const TCanvas& canvas, TBitmap& tile, const TRect& area,
                      const TBackground& background) {
    const TLayout& layout = *images.layout;
    const bool both = background.repeat == CssKeyword::Repeat;
    // Worked out from the image's own tile before a larger one replaces it, since percentages
    // refer to the size of the image.
    const TPoint offset = TileOffset(canvas, area, background, Zoomed(layout, SizeOf(tile)));
    TBitmap* source = &tile;
    ScopedImage spareImage;
    // Only for repeats in both directions: with a single row or column, the larger tile would
    // paint copies beside it.
    if (both && std::min(tile.width, tile.height) <= kTinyTile)
        source = PreTiled(*background.image, spareImage);
    TBitmap spare;
    // The tile is zoomed from its own size, so a pre-tiled one grows by the same factor as the
    // image would.
    if (source && (source = ForDisplay(images, *source, Zoomed(layout, SizeOf(*source)), spare))) {
        TCanvas_TileImage(canvas, *source, area, offset.x, offset.y,
                          both || background.repeat == CssKeyword::RepeatX,
                          both || background.repeat == CssKeyword::RepeatY);
    }
}

}  // namespace

void TImageUse_Draw(TDocImages& images, const TCanvas& canvas, TImageUse& use, const TRect& box) {
    if (!IsWorthDrawing(canvas, box))
        return;
    const ImageWorkScope work{images};
    TBitmap* frame = SourceOf(images, use, {box.width, box.height});
    // Placeholder and image share the box: the placeholder takes the part below `rows`, and the
    // ready rows are drawn above it. With no frame, only the placeholder appears.
    if (const int rows = RowsReady(frame, box.height); rows < box.height)
        TImageUse_DrawPlaceholder(images, canvas, use, box, rows);
    if (frame)
        DrawRows(images, canvas, *frame, box);
}

bool TImageUse_DrawMarker(TDocImages& images, const TCanvas& canvas, TImageUse& use,
                          const TRect& box) {
    if (!IsWorthDrawing(canvas, box))
        return false;
    const ImageWorkScope work{images};
    TBitmap* frame = SourceOf(images, use, {box.width, box.height});
    // A marker is drawn from a whole frame or not at all; false tells the caller that nothing was
    // painted.
    return frame && frame->flags.has(BitmapFlag::Decoded) && DrawRows(images, canvas, *frame, box);
}

void TImage_DrawBackground(TDocImages& images, const TCanvas& canvas, const TRect& area,
                           const TBackground& background) {
    if (!background.image || !IsWorthDrawing(canvas, area))
        return;
    TImageUse& use = *background.image;
    // Comes before the frame is looked at, so that it also happens while there is nothing to draw
    // yet.
    TImageUse_ClearPending(images, use);
    TBitmap* tile = CurrentFrame(use.entry());
    // A tile that is partly decoded would repeat its missing rows all over the area.
    if (!tile || !tile->flags.has(BitmapFlag::Decoded))
        return;

    const ImageWorkScope work{images};
    TImage_DrawTiled(images, canvas, *tile, area, background);
}

// Icon and text stand side by side, so their widths add up and the greater height counts, with a
// gap all round. An icon of 16 by 16, a font 14 high and a text 40 wide give 16 + 5 + 40 + 10 = 71
// by 26. `DrawAltText` then has 45 left for the text. With neither icon nor font, 10 by 10
// remains.
TSize TImageUse_GetPlaceholderSize(TDocImages& images, const TImageUse& use) {
    const TBitmap* icon = IconFrame(images, BuiltinImage::Loading);
    const TDocFont* font = PlaceholderFont(images);
    TSize size = icon ? SizeOf(*icon) : TSize{};
    if (font) {
        size.height = std::max(size.height, font->metrics.height);
        if (const std::string_view text = TStrHandle_View(use.altText); !text.empty())
            size.width += kPlaceholderGap + ClampCoordinate(MeasureAltText(images, *font, text));
    }
    return {size.width + 2 * kPlaceholderGap, size.height + 2 * kPlaceholderGap};
}

// Needed whenever the pixels behind the copy go away or another size is wanted.
void TImageUse_DropCopy(TImageUse& use) {
    TImage_Destroy(std::exchange(use.copy, nullptr));
    use.copyFailed = false;
}
