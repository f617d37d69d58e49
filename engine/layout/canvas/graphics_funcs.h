// The table through which the engine measures, draws and makes windows and controls.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/charset/charset.h"
#include "base/color.h"
#include "base/geometry/rect.h"
#include "layout/canvas/control_request.h"
#include "layout/canvas/font_table.h"
#include "layout/canvas/handles.h"

struct TBitmap;
struct TFrame;
struct TFrameGrid;
struct TFramesetGeometry;
struct TElementBox;
struct TWindow;

enum class ScrollBars { Horizontal, Vertical, Both };
enum class CursorShape { Arrow, Link };
enum class ListMarkerKind { Disc, Circle, Square };
enum class BorderStyle { None, Solid, Dotted, Dashed, Double, Groove, Ridge, Inset, Outset };

struct TListMarkerSize {
    int width = 0;
    int height = 0;
    int descent = 0;
};

/// Top, right, bottom, left. An edge whose colour is kNoColor is not drawn.
using TBorderColors = std::array<TColor, 4>;
using TBorderStyles = std::array<BorderStyle, 4>;

/// The two windows of an inline frame.
struct THostFrameWindow {
    THostContainer* container = nullptr;
    THostPage* page = nullptr;
};

/// One end of a focus move.
struct THostFocus {
    THostWindow* window = nullptr;
    THostPage* page = nullptr;
    THostControl* control = nullptr;
};

/// Filled by the host and kept alive as long as the engine. Coordinates are pixels from the top
/// left of the page window. Every slot is required unless it says otherwise.
struct THostGraphicsFuncs {
    int verticalScrollBarWidth = 0;
    int horizontalScrollBarHeight = 0;
    const THostFontTable* fontTable = nullptr;

    // Fonts and text.

    /// Optional. Bytes that stand in for a character which `charset` lacks; empty when none.
    std::string_view (*MapSpecialChar)(uint32_t code, Charset charset) = nullptr;
    /// Optional. The label of a submit or reset button that has none; empty leaves it to the
    /// engine.
    std::string_view (*MapSpecialText)(FormControlKind, Charset) = nullptr;
    THostFont* (*CreateFont)(THostPage*, const THostFontEntry&, int pixelSize,
                             std::string_view families, const TFontSpec&, Charset) = nullptr;
    /// Null is ignored.
    void (*DestroyObject)(THostFont*) = nullptr;
    /// A null font stands for the page's default font, here and wherever text is measured or drawn.
    TFontMetrics (*GetFontMetrics)(THostPage*, THostFont*) = nullptr;
    /// False when the font has no width table.
    bool (*GetCharWidths)(THostPage*, THostFont*, Charset, TCharWidths& widths) = nullptr;
    int (*GetTextWidth)(THostPage*, THostFont*, std::string_view text, Charset) = nullptr;
    TListMarkerSize (*GetListMarkerSize)(THostPage*, ListMarkerKind) = nullptr;

    // Drawing.

    THostDrawContext* (*GetDrawContext)(THostPage*) = nullptr;
    void (*ReleaseDrawContext)(THostPage*, THostDrawContext*) = nullptr;
    /// The area that the context may draw in.
    TRect (*GetViewRect)(THostPage*, THostDrawContext*) = nullptr;
    void (*SetClipRect)(THostPage*, THostDrawContext*, const TRect&) = nullptr;
    /// Draws `text` from the top left of `box`.
    void (*DrawText)(THostPage*, THostDrawContext*, THostFont*, std::string_view text, Charset,
                     const TRect& box, TColor) = nullptr;
    void (*FillRect)(THostPage*, THostDrawContext*, const TRect&, TColor) = nullptr;
    void (*DrawImage)(THostPage*, THostDrawContext*, TBitmap&, const TRect& destination,
                      int sourceX, int sourceY) = nullptr;
    void (*TileImage)(THostPage*, THostDrawContext*, TBitmap&, const TRect& area, int offsetX,
                      int offsetY, bool repeatX, bool repeatY) = nullptr;
    void (*DrawBorder)(THostPage*, THostDrawContext*, const TRect& outer, const TRect& inner,
                       const TBorderColors&, const TBorderStyles&) = nullptr;
    void (*DrawFocusFrame)(THostPage*, THostDrawContext*, const TRect&, int penWidth) = nullptr;
    void (*DrawListMarker)(THostPage*, THostDrawContext*, ListMarkerKind, const TRect&,
                           TColor) = nullptr;
    /// Optional. Moves the pixels and child windows; without it every scroll repaints the view.
    void (*ScrollArea)(THostPage*, THostDrawContext*, const TRect&, int dx, int dy) = nullptr;
    void (*InvalidateRect)(THostPage*, const TRect&) = nullptr;
    /// Paints the invalid areas now, through TFrame_Paint.
    void (*UpdateWindow)(THostPage*) = nullptr;

    // Windows.

    /// Tells a page window which frame it shows.
    void (*AttachPage)(THostPage*, TFrame*) = nullptr;
    TSize (*GetClientSize)(THostPage*) = nullptr;
    /// Makes a new browser window and returns its engine window, or null.
    TWindow* (*OpenWindow)(TWindow& opener, std::string_view features) = nullptr;
    void (*CloseWindow)(THostWindow*) = nullptr;
    void (*SetWindowTitle)(THostPage*, std::string_view title, Charset) = nullptr;
    void (*ShowScrollBars)(THostPage*, ScrollBars, bool show) = nullptr;
    void (*SetScrollInfo)(THostPage*, ScrollBars, int position, int page, int range) = nullptr;
    void (*SetCursor)(THostPage*, CursorShape, std::string_view linkUrl) = nullptr;

    // Framesets. `cells` has a page window for each cell, row by row.

    /// Makes the cells; the host keeps a copy of the grid and lays them out itself.
    bool (*CreateFrameset)(THostWindow*, THostContainer*, THostPage*, const TFrameGrid&,
                           std::span<THostPage*> cells) = nullptr;
    /// Optional. Makes the cells at sizes that the engine chose, in place of CreateFrameset.
    bool (*LayoutFrameBorders)(THostWindow*, THostContainer*, THostPage*, const TFramesetGeometry&,
                               std::span<THostPage*> cells) = nullptr;
    /// Needed only with LayoutFrameBorders. Moves existing cells to new sizes.
    bool (*CreateFrameBorders)(THostWindow*, THostContainer*, THostPage*, const TFramesetGeometry&,
                               std::span<THostPage*> cells) = nullptr;
    void (*DestroyFrameWindow)(THostPage* cell) = nullptr;

    // Inline frames. They start hidden.

    bool (*CreateFrameWindow)(THostWindow*, THostPage* parent, const TRect&,
                              THostFrameWindow& made) = nullptr;
    /// Hides and destroys both windows.
    void (*ReplaceFrameWindow)(THostContainer*, THostPage*) = nullptr;
    void (*ShowFrameWindow)(THostContainer*, THostPage*, bool show) = nullptr;
    void (*MoveFrameWindow)(THostContainer*, THostPage*, int x, int y) = nullptr;
    /// Optional.
    void (*ResizeFrameWindow)(THostContainer*, THostPage*, int width, int height) = nullptr;
    /// Optional.
    void (*OffsetFrameWindow)(THostContainer*, THostPage* parent, int dx, int dy) = nullptr;

    // Form controls. They start hidden.

    /// Null on failure and for kinds that have no native control.
    THostControl* (*CreateFormControl)(const THostControlCreateRequest&, TSize& size) = nullptr;
    bool (*SetFormControlValue)(THostControl*, const THostControlRequest&) = nullptr;
    bool (*GetFormControlValue)(THostControl*, THostControlRequest&) = nullptr;
    bool (*AddSelectOption)(THostControl*, const THostControlCreateRequest&) = nullptr;
    bool (*RemoveSelectOption)(THostControl*, int index) = nullptr;
    void (*ShowFormControl)(THostPage*, THostControl*, FormControlKind, bool show) = nullptr;
    void (*MoveFormControl)(THostPage*, THostControl*, FormControlKind, int x, int y) = nullptr;
    /// Optional.
    void (*OffsetFormControl)(THostPage*, THostControl*, FormControlKind, int dx, int dy) = nullptr;
    void (*DestroyFormControl)(THostPage*, THostControl*, FormControlKind) = nullptr;
    /// Gives the keyboard to a control, or with null back to the page.
    void (*SetFocus)(THostPage*, THostControl*) = nullptr;
    /// Optional.
    void (*FocusChanged)(const THostFocus& now, const THostFocus& before) = nullptr;

    // Soft keys. A press comes back as InputCode::WmlAction with `action` as its target.

    /// False when the page has no soft key left.
    bool (*SetSoftkey)(THostPage*, std::string_view label, Charset, TElementBox* action) = nullptr;
    void (*RemoveSoftkey)(THostPage*, TElementBox* action) = nullptr;
};
