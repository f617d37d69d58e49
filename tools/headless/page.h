// The windows, fonts and controls of the headless host: plain records that a test can look into.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "layout/boxes/frame_grid.h"
#include "layout/canvas/graphics_funcs.h"

/// Every byte of a text is half the font's size wide, whatever its face and weight; four fifths of
/// the size lie above the baseline. The default font has size 10: characters of 5 x 10, ascent 8.
struct HeadlessFont : THostFont {
    static constexpr int kDefaultSize = 10;

    int size = kDefaultSize;
    std::string face;
    FontWeight weight = FontWeight::Normal;
    FontSlant slant = FontSlant::Normal;

    int charWidth() const { return size / 2 + size % 2; }
    TFontMetrics metrics() const;
};

struct HeadlessPage;

/// Sizes, for the default font: a text field is 5 x size by 10, a text area 5 x columns by
/// 10 x rows, a box or radio button 10 by 10, a button 5 x (label + 2) by 10, a select
/// 5 x (columns + 2) by 10 x size.
struct HeadlessControl : THostControl {
    struct Option {
        std::string text;
        bool selected = false;
    };

    FormControlKind kind = FormControlKind::Text;
    HeadlessPage* page = nullptr;
    TFormControl* control = nullptr;
    TRect bounds;
    bool visible = false;
    std::string text;
    int maxLength = THostControlCreateRequest::kNoMaxLength;
    bool checked = false;
    bool disabled = false;
    bool readOnly = false;
    bool textSelected = false;
    bool multiple = false;
    bool dropDown = false;
    std::vector<Option> options;

    /// As the user would: selecting an option of a single-choice list deselects the others.
    void Select(size_t index, bool selected = true);
};

/// One call of a drawing slot.
struct DrawOp {
    enum class Kind { Fill, Text, Image, Tile, Border, FocusFrame, ListMarker };

    Kind kind = Kind::Fill;
    TRect rect = {};
    TRect clip = {};
    TColor color = kNoColor;
    std::string text = {};  ///< in UTF-8
    HeadlessFont font = {};
    TBitmap* bitmap = nullptr;  ///< good until the engine runs again
    TPoint source = {};         ///< where an image is taken from, or a tiling's offset
    bool repeatX = false;
    bool repeatY = false;
    TRect inner = {};  ///< of a border
    TBorderColors borderColors = {};
    TBorderStyles borderStyles = {};
    ListMarkerKind marker = ListMarkerKind::Disc;

    /// Like `fill 0,0 240x320 #ffffff` or `text 2,2 25x10 #000000 Hello`.
    std::string ToString() const;
};

/// A page window. It is its own container and its own drawing context.
struct HeadlessPage : THostPage, THostContainer, THostDrawContext {
    struct ScrollBar {
        bool shown = false;
        int position = 0;
        int page = 0;
        int range = 0;
    };
    struct Softkey {
        std::string label;
        TElementBox* action = nullptr;
    };

    TFrame* frame = nullptr;
    HeadlessPage* parent = nullptr;
    std::list<HeadlessPage> children;  ///< frameset cells and inline frames
    std::optional<TFrameGrid> grid;
    bool isCell = false;
    TRect bounds;  ///< in the parent
    bool visible = true;

    int scrollBarSize = 0;
    ScrollBar horizontalBar;
    ScrollBar verticalBar;
    std::string title;  ///< in UTF-8
    CursorShape cursor = CursorShape::Arrow;
    std::vector<Softkey> softkeys;

    std::list<HeadlessControl> controls;
    HeadlessControl* focusedControl = nullptr;

    TRect clip;
    TRect invalid;  ///< what the next update will paint
    bool recording = true;
    std::vector<DrawOp> drawn;
    std::vector<TRect> invalidated;
    int updateCount = 0;

    static HeadlessPage& Of(THostPage* page) { return *static_cast<HeadlessPage*>(page); }

    TRect clientRect() const;
    /// Has the engine paint `area`, and returns what it drew.
    std::vector<DrawOp> Paint(const TRect& area);
    /// Gives the page a new size, and its cells theirs, and lays their documents out again.
    void Resize(TSize size);
    void LayOutCells();
};

/// The table that works on these records. OpenWindow and CloseWindow are left to the host.
THostGraphicsFuncs MakeHeadlessGraphics(int scrollBarSize);
void FillHeadlessControlSlots(THostGraphicsFuncs& table);

std::string ToUtf8(std::string_view text, Charset charset);
