// Computed style as layout and painting read it: four groups of values in device pixels. Boxes with
// equal values share one block of a group.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "base/color.h"
#include "style/css_keywords.h"
#include "style/geometry.h"
#include "style/intern_table.h"

struct TDocFont;
struct THostFont;
struct TImageUse;

constexpr int kUnlimitedSize = std::numeric_limits<int>::max();

/// A background image and how it is laid.
struct TBackground {
    TImageUse* image = nullptr;
    int x = 0;
    int y = 0;
    bool xIsPercent = false;
    bool yIsPercent = false;
    CssKeyword attachment = CssKeyword::Scroll;
    CssKeyword repeat = CssKeyword::Repeat;

    bool operator==(const TBackground&) const = default;
};

/// Both arrays run top, right, bottom, left.
struct TBorderLook {
    std::array<TColor, 4> colors{kNoColor, kNoColor, kNoColor, kNoColor};
    std::array<CssKeyword, 4> styles{CssKeyword::None, CssKeyword::None, CssKeyword::None,
                                     CssKeyword::None};

    bool operator==(const TBorderLook&) const = default;
};

/// What is painted of a box itself, as against its content.
struct TBoxSkin {
    TBackground background;
    TColor backgroundColor = kNoColor;
    TBorderLook border;
    CssKeyword visibility = CssKeyword::Visible;

    bool isVisible() const { return visibility == CssKeyword::Visible; }
    bool operator==(const TBoxSkin&) const = default;
};

/// Group 0: what sizes a block. Sizes are those of the content box.
struct BlockMetrics {
    TEdges border;
    TEdges padding;
    int textIndent = 0;
    int height = kAutoSize;
    int minWidth = 0;
    int maxWidth = kUnlimitedSize;
    int minHeight = 0;
    int maxHeight = kUnlimitedSize;
    CssKeyword clear = CssKeyword::None;
    CssKeyword textAlign = CssKeyword::Left;
    CssKeyword whiteSpace = CssKeyword::Normal;

    /// From the border box to the content box.
    TEdges insets() const { return border + padding; }
    bool operator==(const BlockMetrics&) const = default;
};

/// Group 1: how a block is painted.
struct BlockPaint {
    TBoxSkin skin;
    /// How far "position: relative" shifts the block from where layout put it.
    int offsetX = 0;
    int offsetY = 0;
    CssKeyword overflow = CssKeyword::Visible;

    bool operator==(const BlockPaint&) const = default;
};

/// Group 2: what sizes a flow's text, or its item. For an image, control or other atomic item the
/// ascent and the line height are the height of its margin box, and the descent is 0.
struct FlowMetrics {
    THostFont* hostFont = nullptr;
    TDocFont* font = nullptr;
    int lineHeight = 0;
    int ascent = 0;
    int descent = 0;
    /// From the line's baseline to the top of the flow's own line box; negative above it.
    int baselineOffset = 0;
    /// From the line's baseline to the flow's; negative above it.
    int baselineShift = 0;
    TEdges margin;
    TEdges border;
    TEdges padding;
    int letterSpacing = 0;
    int wordSpacing = 0;
    /// The content size of an atomic item.
    int width = kAutoSize;
    int height = kAutoSize;
    /// Top, Bottom or Baseline: every other alignment is part of `baselineOffset`.
    CssKeyword verticalAlign = CssKeyword::Baseline;

    /// From the margin box to the content box.
    TEdges edges() const { return margin + border + padding; }
    bool operator==(const FlowMetrics&) const = default;
};

/// Group 3: how a flow is painted. A block's flow has no background or border: the block has.
struct FlowPaint {
    TBoxSkin skin;
    TColor overlineColor = kNoColor;
    TColor lineThroughColor = kNoColor;

    bool operator==(const FlowPaint&) const = default;
};

template <typename Group>
struct TStyleBlock : InternedRecord {
    Group values;
};

template <typename Group>
inline constexpr Group kDefaultStyleGroup{};

/// A box's reference to its values of one group; at first to the defaults. It dies with the layout.
template <typename Group>
struct TStyleRef {
    TStyleBlock<Group>* block = nullptr;

    const Group& operator*() const { return block ? block->values : kDefaultStyleGroup<Group>; }
    const Group* operator->() const { return &**this; }
    bool isDefault() const { return !block; }
};

/// The blocks of one layout.
struct TStyleBlockStore {
    InternTable blockMetrics;
    InternTable blockPaint;
    InternTable flowMetrics;
    InternTable flowPaint;
};

[[nodiscard]] bool TStyleBlockStore_Init(TStyleBlockStore& store);
void TStyleBlockStore_Fin(TStyleBlockStore& store);

/// Makes `ref` name a block with these values and releases the one that it named, which ends the
/// life of references into that. When out of memory, false and `ref` is as it was.
template <typename Group>
[[nodiscard]] bool TStyleBlock_Store(TStyleBlockStore& store, TStyleRef<Group>& ref,
                                     const Group& values);
