// The box tree of a view, and when and how far it is laid out.
//
// A document is laid out while it loads, in passes that stop when their time is up and go on at the
// next tick. After each, the scroll bars, the native windows and the focus chain follow, and the
// view is repainted.
#pragma once

#include <cstdint>

#include "base/color.h"
#include "base/containers/node_pool.h"
#include "base/containers/tree_walk.h"
#include "base/flags.h"
#include "base/status.h"
#include "layout/canvas/canvas.h"
#include "layout/frame_calls.h"
#include "style/style_blocks.h"

struct TBox;
struct TCssDeclStore;
struct TDocImages;
struct TDocument;
struct TDomDocument;
struct TElementBox;
struct TFrame;
struct TFramesetBox;
struct TLayerBox;
struct TLayout;
struct TTableGrid;
struct TTextBuffer;
struct TView;

constexpr Millis kUnlimitedBudget = -1;

/// Shared by all layouts of an engine.
struct TLayoutOptions {
    /// A line height below the font's own counts as the font's.
    bool clampHalfLeading = false;
    /// A block ends with its last child, not with its lowest.
    bool bottomFromLastChild = false;
    /// A list item that holds nothing but its marker still takes a line.
    bool breakEmptyListItems = false;
    /// What is narrowed to the window's width loses its side borders and padding first.
    bool dropEdgesWhenNarrowed = false;
    /// Images are not decoded until they are painted.
    bool deferImageDecoding = false;
    /// A still image is drawn from a copy of its own size, made once, not scaled at every paint.
    bool scaledImageCopies = false;
    /// Between an outside list marker and its item's text, before zoom.
    int listMarkerGap = 0;
    /// The step intervals of marquees by their speed.
    Millis marqueeFastInterval = 0;
    Millis marqueeNormalInterval = 0;
    Millis marqueeSlowInterval = 0;
    /// May replace the colours that a focused link is painted in.
    void (*chooseHighlightColors)(TColor& text, TColor& highlight) = nullptr;
    /// Where painting and measuring find the frame's canvas.
    TCanvasSource canvas;
    /// What layout asks of its frame and its document.
    TLayoutFrameCalls frameCalls;
    TNativeWindowCalls nativeWindows;
    /// Gives a complete frameset its child frames and starts their loads. False when some could
    /// not be made; the others load all the same.
    bool (*loadFrames)(TLayout& layout, TFramesetBox& root) = nullptr;
    /// The time of one slice; unlimited lays a document out in one go, when it is complete.
    Millis sliceBudget = kUnlimitedBudget;
    /// The same once the content reaches below the visible area.
    Millis screenFilledBudget = kUnlimitedBudget;
};

enum class LayoutFlag : uint16_t {
    HoldsFrameset = 1 << 0,
    ExplicitZOrder = 1 << 1,
    ImageSelection = 1 << 2,  ///< the focus moves among images, not links
    Dragged = 1 << 3,         ///< the pointer has selected text since it went down
    FoundSelection = 1 << 4,  ///< the selection is the result of a find
    DocumentComplete = 1 << 5,
    Complete = 1 << 6,    ///< the whole of the complete document has been laid out
    BoxesAdded = 1 << 7,  ///< since the last pass began
    Restart = 1 << 8,     ///< a box has changed size: the next sliced pass starts at the root
};
DECLARE_FLAGS(LayoutFlag);

/// Offsets into the document's text. It runs backwards when `end` is the smaller.
struct TSelection {
    static constexpr int32_t kNone = -1;

    int32_t start = kNone;
    int32_t end = kNone;

    bool isEmpty() const { return start < 0 || start == end; }
};

/// What spaces out the passes over a document that is still growing.
struct TLayoutPace {
    uint32_t boxCount = 0;
    uint32_t boxCountAtLastPass = 0;
    Tick lastSliceEnd = 0;
    Millis lastPassCost = 0;
};

struct TLayout {
    TNodePool pool;
    TStyleBlockStore styleBlocks;
    const TLayoutOptions* options = nullptr;
    Flags<LayoutFlag> flags;
    /// The document's text and its charset, which its builder attaches. Without it nothing inline
    /// can be laid out or painted.
    const TTextBuffer* text = nullptr;
    TFrame* frame = nullptr;
    TView* view = nullptr;
    TDocument* document = nullptr;
    /// The same document as the object model sees it, which layout only carries for it.
    TDomDocument* domDocument = nullptr;
    TDocImages* images = nullptr;
    /// Borrowed from the frame's window and the document, which outlive the layout.
    const TWindowScales* scales = nullptr;
    TCssDeclStore* declarations = nullptr;
    /// The root TStackEntryBox, or the TFramesetBox of a frameset document; null without boxes.
    TBox* root = nullptr;
    TElementBox* rootElement = nullptr;
    TSelection selection;
    /// Where the sliced pass stands; it has no node while there is none.
    TTreeWalk slicedWalk;
    TLayoutPace pace;
    /// Passes that started from the root or failed. Between two, a box changes only through the
    /// marks that lead the search for where a pass starts (TBox_MarkLayoutPending), so that what a
    /// table's cells kept of their layout holds until the next.
    uint32_t wholePasses = 0;
    /// The grids of tables, which are owned here (TTable_FreeAllGrids) as boxes have no finaliser.
    TTableGrid* tableGrids = nullptr;
    /// What lines measure their text with while a slice of a pass runs, fetched from the canvas
    /// source as the slice begins, since the frame's host page may change between passes. Empty
    /// outside a slice, where no line is built.
    TCanvas measuringCanvas;
};

/// A pass starts from the root, or one failed: what cells kept of their layout no longer holds.
void TLayout_NoteWholePass(TLayout& layout);

enum class LayoutRequest {
    Everything,
    NewContent,  ///< only as far back as the boxes added since the last pass require
};

void TLayout_Init(TLayout& layout, const TLayoutOptions& options, TFrame& frame, TView& view,
                  TDocument& document, TDocImages& images);
/// Makes the empty box tree of a view that opens. False when out of memory.
[[nodiscard]] bool TLayout_InitTree(TLayout& layout);
/// Frees all boxes. Harmless on a layout that has none.
void TLayout_FinTree(TLayout& layout);

/// Lays out at once, or loads the frames of a frameset, and brings the view up to date. New content
/// is left to the sliced pass when there is a slice budget. False when memory ran out.
bool TLayout_Relayout(TLayout& layout, LayoutRequest request);
/// Asks for a relayout from the root at the document's next tick, for changes that a script may
/// make many of in a row.
void TLayout_RequestRelayout(TLayout& layout);
/// Runs an asked-for relayout at once, for whoever reads the boxes' places or the content size.
bool TLayout_RelayoutIfRequested(TLayout& layout);
/// One slice of work. True when there is nothing to do.
bool TLayout_IncrementalRelayout(TLayout& layout);
/// The builder's notice that no more content will come.
void TDoc_FinishLayoutPass(TLayout& layout);

/// Whether the window narrows what is wider than its view.
bool TLayout_FitsToWidth(const TLayout& layout);

/// The layer of the root block; null for a frameset and for a document without boxes.
TLayerBox* TLayout_GetRootBox(const TLayout& layout);

/// Moves positioned elements to where their offsets put them and gives the view its content size.
/// Enough after a change of nothing but those offsets.
void TLayout_ComputeContentSize(TLayout& layout);
