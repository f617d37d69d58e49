/*
 * Stands in for a screen by turning the engine's graphics calls into changes of HeadlessPage
 * records. MakeHeadlessGraphics copies the default table and lets one function after another put
 * its own group of slots over it. Painting starts in UpdateWindow or HeadlessPage::Paint: both set
 * the page's clip and call TFrame_Paint, whose drawing calls come back through the slots and end
 * in Record, which appends them to the page's list. Frames form a tree of pages whose addresses
 * serve as the engine's handles. A change of size runs down that tree through Resize and
 * LayOutCells, which call each other.
 */
#include "tools/headless/page.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "base/charset/character.h"
#include "core/browser.h"
#include "core/host/default_host.h"
#include "core/host/entry_points.h"

namespace {

constexpr TListMarkerSize kListMarkerSize{4, 4, 0};
constexpr size_t kSoftkeyCount = 8;

constexpr THostFontEntry kFaces[] = {
    {.faceName = "sans-serif", .slants = {}},
    {.faceName = "serif", .slants = {}},
    {.faceName = "monospace", .slants = {}},
};

constexpr THostFontTable kFontTable{
    .sizes = {HeadlessFont::kDefaultSize, 24, 18, 14, 12, HeadlessFont::kDefaultSize, 8, 6},
    .entries = {},
    .defaultEntries = kFaces,
};

// A null handle stands for the default font. That one is static, so the reference stays good after
// the call.
const HeadlessFont& FontOf(THostFont* font) {
    static const HeadlessFont defaultFont;
    return font ? *static_cast<HeadlessFont*>(font) : defaultFont;
}

void FillFontSlots(THostGraphicsFuncs& table) {
    table.fontTable = &kFontTable;
    // The caller gets a font from `new` and gives it back through DestroyObject. The face name is
    // copied, so the entry need not outlive the font.
    table.CreateFont = [](THostPage*, const THostFontEntry& entry, int size, std::string_view,
                          const TFontSpec& spec, Charset) -> THostFont* {
        return new HeadlessFont{{}, size, std::string{entry.faceName}, spec.weight, spec.slant};
    };
    // The cast restores the type that CreateFont allocated, so that the face string is released
    // with the font.
    table.DestroyObject = [](THostFont* font) { delete static_cast<HeadlessFont*>(font); };
    table.GetFontMetrics = [](THostPage*, THostFont* font) { return FontOf(font).metrics(); };
    table.GetCharWidths = [](THostPage*, THostFont* font, Charset charset, TCharWidths& widths) {
        // Only Shift_JIS is measured by whole characters; other charsets go byte by byte.
        const TCharsetInfo& info = TCharset_GetInfo(charset);
        for (size_t byte = 0; byte < widths.size(); ++byte) {
            // A lead byte gets the width of the whole character: 10 in the default font, where a
            // plain byte gets 5. This agrees with GetTextWidth, which counts the two bytes of such
            // a character as 2 x 5.
            const bool wide = charset == Charset::ShiftJis && TCharsetInfo_IsLeadByte(info, byte);
            const int64_t width = int64_t{FontOf(font).charWidth()} * (wide ? 2 : 1);
            // The doubling is done in 64 bits and then capped, because a huge font size would not
            // fit the 16 bits of a table entry.
            widths[byte] = static_cast<int16_t>(std::min<int64_t>(width, INT16_MAX));
        }
        return true;
    };
    table.GetTextWidth = [](THostPage*, THostFont* font, std::string_view text, Charset) {
        // The length is widened before it is multiplied, so a long text saturates instead of
        // overflowing.
        return Saturate32(static_cast<int64_t>(text.size()) * FontOf(font).charWidth());
    };
    table.GetListMarkerSize = [](THostPage*, ListMarkerKind) { return kListMarkerSize; };
}

// The drawing slots below end here. The page's current clip is stamped on the operation, so they
// leave that field alone. With recording off the operation is dropped.
void Record(THostPage* handle, DrawOp op) {
    HeadlessPage& page = HeadlessPage::Of(handle);
    op.clip = page.clip;
    if (page.recording)
        page.drawn.push_back(std::move(op));
}

void FillDrawingSlots(THostGraphicsFuncs& table) {
    using Kind = DrawOp::Kind;
    using Context = THostDrawContext*;
    table.DrawText = [](THostPage* page, Context, THostFont* font, std::string_view text,
                        Charset charset, const TRect& box, TColor color) {
        // The text is converted and the font copied at once, so the record stays readable after
        // the engine has freed either of them.
        Record(page, {.kind = Kind::Text,
                      .rect = box,
                      .color = color,
                      .text = ToUtf8(text, charset),
                      .font = FontOf(font)});
    };
    table.FillRect = [](THostPage* page, Context, const TRect& rect, TColor color) {
        Record(page, {.kind = Kind::Fill, .rect = rect, .color = color});
    };
    table.DrawImage = [](THostPage* page, Context, TBitmap& bitmap, const TRect& rect, int x,
                         int y) {
        Record(page, {.kind = Kind::Image, .rect = rect, .bitmap = &bitmap, .source = {x, y}});
    };
    table.TileImage = [](THostPage* page, Context, TBitmap& bitmap, const TRect& rect, int x, int y,
                         bool repeatX, bool repeatY) {
        Record(page, {.kind = Kind::Tile,
                      .rect = rect,
                      .bitmap = &bitmap,
                      .source = {x, y},
                      .repeatX = repeatX,
                      .repeatY = repeatY});
    };
    table.DrawBorder = [](THostPage* page, Context, const TRect& outer, const TRect& inner,
                          const TBorderColors& colors, const TBorderStyles& styles) {
        // `color` takes the first of the border's colours, which is the one that ToString prints;
        // the full set is kept in `borderColors`.
        Record(page, {.kind = Kind::Border,
                      .rect = outer,
                      .color = colors.front(),
                      .inner = inner,
                      .borderColors = colors,
                      .borderStyles = styles});
    };
    table.DrawFocusFrame = [](THostPage* page, Context, const TRect& rect, int) {
        Record(page, {.kind = Kind::FocusFrame, .rect = rect});
    };
    table.DrawListMarker = [](THostPage* page, Context, ListMarkerKind marker, const TRect& rect,
                              TColor color) {
        Record(page, {.kind = Kind::ListMarker, .rect = rect, .color = color, .marker = marker});
    };
}

// Shifts the direct child pages and the controls, whatever area is named. Deeper pages need no
// change, since their bounds are relative to their own parent. Nothing is marked invalid here.
void ScrollChildren(THostPage* handle, THostDrawContext*, const TRect&, int dx, int dy) {
    HeadlessPage& page = HeadlessPage::Of(handle);
    for (HeadlessPage& child : page.children)
        TRect_Offset(child.bounds, dx, dy);
    for (HeadlessControl& control : page.controls)
        TRect_Offset(control.bounds, dx, dy);
}

void FillPaintingSlots(THostGraphicsFuncs& table) {
    // Asking for a context resets the clip to the whole client area, so a clip left by an earlier
    // paint has no effect on drawing outside an update. The page is its own context, which is why
    // the other slots can ignore that argument.
    table.GetDrawContext = [](THostPage* handle) -> THostDrawContext* {
        HeadlessPage& page = HeadlessPage::Of(handle);
        page.clip = page.clientRect();
        return &page;
    };
    table.GetViewRect = [](THostPage* page, THostDrawContext*) {
        return HeadlessPage::Of(page).clip;
    };
    table.SetClipRect = [](THostPage* page, THostDrawContext*, const TRect& rect) {
        HeadlessPage::Of(page).clip = rect;
    };
    table.ScrollArea = ScrollChildren;
    table.InvalidateRect = [](THostPage* handle, const TRect& rect) {
        HeadlessPage& page = HeadlessPage::Of(handle);
        // Invalid areas merge into a single rectangle for the next update, while `invalidated`
        // keeps each request apart for as long as recording is on.
        page.invalid = TRect_Union(page.invalid, rect);
        if (page.recording)
            page.invalidated.push_back(rect);
    };
    table.UpdateWindow = [](THostPage* handle) {
        HeadlessPage& page = HeadlessPage::Of(handle);
        ++page.updateCount;
        // The invalid area is emptied before painting starts. Whatever the engine invalidates
        // while it paints is thus kept for the next update instead of being wiped afterwards.
        page.clip = std::exchange(page.invalid, {});
        // The area is passed as a copy, because SetClipRect and GetDrawContext may overwrite
        // `page.clip` during this very call.
        TFrame_Paint(TFrame_GetEngine(*page.frame), page.frame, &page, TRect{page.clip});
    };
}

// Applies a change to the bars that are named: Vertical skips the horizontal bar, Horizontal skips
// the vertical one, and any other value reaches both.
template <typename Change>
void ChangeBars(THostPage* page, ScrollBars bars, Change change) {
    if (bars != ScrollBars::Vertical)
        change(HeadlessPage::Of(page).horizontalBar);
    if (bars != ScrollBars::Horizontal)
        change(HeadlessPage::Of(page).verticalBar);
}

void FillPageSlots(THostGraphicsFuncs& table) {
    table.AttachPage = [](THostPage* page, TFrame* frame) { HeadlessPage::Of(page).frame = frame; };
    table.GetClientSize = [](THostPage* page) {
        const TRect client = HeadlessPage::Of(page).clientRect();
        return TSize{client.width, client.height};
    };
    table.SetWindowTitle = [](THostPage* page, std::string_view title, Charset charset) {
        HeadlessPage::Of(page).title = ToUtf8(title, charset);
    };
    table.ShowScrollBars = [](THostPage* page, ScrollBars bars, bool show) {
        ChangeBars(page, bars, [&](HeadlessPage::ScrollBar& bar) { bar.shown = show; });
    };
    table.SetScrollInfo = [](THostPage* page, ScrollBars bars, int position, int size, int range) {
        ChangeBars(page, bars, [&](HeadlessPage::ScrollBar& bar) {
            // The whole record is replaced, so `shown` has to be carried over; ShowScrollBars
            // alone decides about it.
            bar = {bar.shown, position, size, range};
        });
    };
    table.SetCursor = [](THostPage* page, CursorShape shape, std::string_view) {
        HeadlessPage::Of(page).cursor = shape;
    };
    table.SetSoftkey = [](THostPage* page, std::string_view label, Charset charset,
                          TElementBox* action) {
        auto& softkeys = HeadlessPage::Of(page).softkeys;
        // A page holds at most eight softkeys. A ninth is refused with false and leaves the list
        // as it was.
        if (softkeys.size() == kSoftkeyCount)
            return false;
        softkeys.push_back({ToUtf8(label, charset), action});
        return true;
    };
    table.RemoveSoftkey = [](THostPage* page, TElementBox*) {
        HeadlessPage::Of(page).softkeys.clear();
    };
}

// The children live in a std::list, so adding or removing a sibling does not move them. The
// engine's handles and the `parent` pointers depend on that.
HeadlessPage& AddChild(THostPage* handle) {
    HeadlessPage& parent = HeadlessPage::Of(handle);
    HeadlessPage& child = parent.children.emplace_back();
    child.parent = &parent;
    child.scrollBarSize = parent.scrollBarSize;
    child.recording = parent.recording;
    return child;
}

// Must be given a page that has a parent, not the page of a top window. Erasing the entry destroys
// the page with its controls and its own children, so the handle is dead afterwards.
void RemoveChild(THostPage* handle) {
    HeadlessPage& parent = *HeadlessPage::Of(handle).parent;
    parent.children.remove_if([&](const HeadlessPage& child) { return &child == handle; });
    // The grid goes with the last cell, after which LayOutCells has nothing to do. Inline frames
    // do not count as cells.
    if (std::ranges::none_of(parent.children, &HeadlessPage::isCell))
        parent.grid.reset();
}

void FillFrameSlots(THostGraphicsFuncs& table) {
    table.CreateFrameset = [](THostWindow*, THostContainer*, THostPage* page,
                              const TFrameGrid& grid, std::span<THostPage*> cells) {
        // The cells are made in the order in which LayOutCells will look for them: row by row, and
        // from left to right within a row.
        for (THostPage*& cell : cells) {
            cell = &AddChild(page);
            HeadlessPage::Of(cell).isCell = true;
        }
        HeadlessPage::Of(page).grid = grid;
        // Comes after the cells are marked and the grid is stored, as it needs both. The new cells
        // have no frame until AttachPage, so this only sets their bounds.
        HeadlessPage::Of(page).LayOutCells();
        return true;
    };
    table.DestroyFrameWindow = RemoveChild;
    table.CreateFrameWindow = [](THostWindow*, THostPage* parent, const TRect& rect,
                                 THostFrameWindow& made) {
        HeadlessPage& child = AddChild(parent);
        child.bounds = rect;
        // An inline frame stays hidden until ShowFrameWindow, whereas a frameset cell is visible
        // from the start.
        child.visible = false;
        // The same record serves as page and as container.
        made = {&child, &child};
        return true;
    };
    table.ReplaceFrameWindow = [](THostContainer*, THostPage* page) { RemoveChild(page); };
    table.ShowFrameWindow = [](THostContainer*, THostPage* page, bool show) {
        HeadlessPage::Of(page).visible = show;
    };
    // Moving changes the position only. Resizing, below, goes through HeadlessPage::Resize because
    // the document has to be laid out again.
    table.MoveFrameWindow = [](THostContainer*, THostPage* page, int x, int y) {
        HeadlessPage::Of(page).bounds.x = x;
        HeadlessPage::Of(page).bounds.y = y;
    };
    table.ResizeFrameWindow = [](THostContainer*, THostPage* page, int width, int height) {
        HeadlessPage::Of(page).Resize({width, height});
    };
}

}  // namespace

TFontMetrics HeadlessFont::metrics() const {
    // The division rounds down and the ascent takes the rest, so the two always add up to the
    // size. Size 24 gives descent 4, ascent 20 and a last value of 10.
    const int descent = size / 5;
    return {size - descent, descent, size, (size - descent) / 2};
}

std::string DrawOp::ToString() const {
    // Indexed by the value of DrawOp::Kind, so the names must keep the order of that enumeration.
    static constexpr const char* kNames[] = {"fill",   "text",  "image", "tile",
                                             "border", "focus", "marker"};
    // Holds everything but the text, which is of any length and is appended as a string. The
    // longest first part has a name of 6 characters, four numbers of up to 11 and 4 separators: 54
    // characters, which leaves room for the colour.
    char line[96];
    const int length =
        std::snprintf(line, sizeof line, "%s %d,%d %dx%d", kNames[static_cast<int>(kind)], rect.x,
                      rect.y, rect.width, rect.height);
    if (color != kNoColor)
        std::snprintf(line + length, sizeof line - length, " #%06x", color);
    return text.empty() ? line : line + (' ' + text);
}

// The result is in the page's own coordinates, so it starts at 0,0. With bars of 12, a page of 240
// x 320 that shows its vertical bar has a client area of 228 x 320. A page smaller than its bars
// gets 0, not a negative size.
TRect HeadlessPage::clientRect() const {
    return {0, 0, std::max(bounds.width - (verticalBar.shown ? scrollBarSize : 0), 0),
            std::max(bounds.height - (horizontalBar.shown ? scrollBarSize : 0), 0)};
}

// Operations recorded earlier are set aside and put back, so the result holds just those of this
// call. The page needs an attached frame, and with recording off the result is empty. The invalid
// area and the update count are not reset or raised here.
std::vector<DrawOp> HeadlessPage::Paint(const TRect& area) {
    std::vector<DrawOp> earlier = std::exchange(drawn, {});
    clip = area;
    TFrame_Paint(TFrame_GetEngine(*frame), frame, this, area);
    return std::exchange(drawn, std::move(earlier));
}

void HeadlessPage::Resize(TSize size) {
    bounds.width = size.width;
    bounds.height = size.height;
    // The cells get their sizes before the page's own document is laid out again. A page without a
    // grid passes through unchanged.
    LayOutCells();
    if (frame)
        TFrame_RelayoutView(TFrame_GetEngine(*frame), frame);
}

void HeadlessPage::LayOutCells() {
    if (!grid)
        return;
    TFrameGrid_Resize(*grid, bounds.width, bounds.height);
    auto cell = children.begin();
    int y = 0;
    for (const TFrameTrack& row : grid->rows()) {
        int x = 0;
        for (const TFrameTrack& column : grid->columns()) {
            // Skips inline frames, which share the list with the cells. The list must hold a cell
            // for each crossing of a row and a column, as the result is used without a check for
            // the end.
            cell = std::find_if(cell, children.end(), std::mem_fn(&HeadlessPage::isCell));
            // Only the position matters here; Resize fills in the size and goes on into a nested
            // frameset.
            cell->bounds = {x, y, 0, 0};
            cell->Resize({column.size, row.size});
            ++cell;
            // The border lies between neighbours: after a column of 100 with a border of 5, the
            // next cell starts at 105.
            x = SaturatingAdd(x, SaturatingAdd(column.size, grid->borderWidth));
        }
        y = SaturatingAdd(y, SaturatingAdd(row.size, grid->borderWidth));
    }
}

THostGraphicsFuncs MakeHeadlessGraphics(int scrollBarSize) {
    // Slots that no function below replaces keep their default.
    THostGraphicsFuncs table = TDefaultHostGraphicsFuncs;
    table.verticalScrollBarWidth = scrollBarSize;
    table.horizontalScrollBarHeight = scrollBarSize;
    FillFontSlots(table);
    FillDrawingSlots(table);
    FillPaintingSlots(table);
    FillPageSlots(table);
    FillFrameSlots(table);
    FillHeadlessControlSlots(table);
    return table;
}

std::string ToUtf8(std::string_view text, Charset charset) {
    constexpr std::string_view kReplacement = "\uFFFD";
    constexpr uint8_t kFirstNonAscii = 0x80;
    // Text in these is mostly ASCII, which stands for itself.
    const bool asciiPasses = charset == Charset::Utf8 || charset == Charset::Latin1 ||
                             charset == Charset::Windows1252 || charset == Charset::UsAscii;
    std::string utf8;
    utf8.reserve(text.size());
    while (!text.empty()) {
        // Only for the charsets named above. In others a byte below 0x80 may not stand for an
        // ASCII character, so it goes through the decoder.
        if (asciiPasses && static_cast<uint8_t>(text.front()) < kFirstNonAscii) {
            utf8 += text.front();
            text.remove_prefix(1);
            continue;
        }
        const TCharsetChar character = TCharset_DecodeChar(charset, text);
        // Bytes that form no valid character, and characters without a code point, both become the
        // replacement character.
        const auto codePoint =
            character.valid() ? TCharset_CharToCodePoint(character) : std::nullopt;
        if (codePoint)
            utf8 += TCharset_EncodeCodePoint(*codePoint, Charset::Utf8).text();
        else
            utf8 += kReplacement;
        // At least one byte goes, or the loop would not end on a character that consumed nothing.
        // At most the rest goes, since removing more than a view holds is undefined.
        text.remove_prefix(std::clamp<size_t>(character.consumed, 1, text.size()));
    }
    return utf8;
}
