#pragma once
// What the create natives of the controls hand their create routines: each kind's own words in
// front of the common tail of every component.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "libjava/awt/peers/create_args.h"

struct CvAwtLabelArgs {
    std::u16string_view text;
    /// Java's Label.LEFT, CENTER or RIGHT.
    int32_t alignment;
    CvAwtCreateArgs common;
};

struct CvAwtButtonArgs {
    std::u16string_view label;
    CvAwtCreateArgs common;
};

struct CvAwtCheckboxArgs {
    std::u16string_view label;
    bool state;
    /// A check box of a group is a radio button.
    bool group;
    CvAwtCreateArgs common;
};

struct CvAwtScrollbarArgs {
    /// Java's Scrollbar.HORIZONTAL (0) or VERTICAL (any other).
    int32_t orientation;
    int32_t value;
    int32_t visible;
    int32_t minimum;
    int32_t maximum;
    int32_t lineIncrement;
    int32_t pageIncrement;
    CvAwtCreateArgs common;
};

struct CvAwtScrollPaneArgs {
    /// Java's scroll bar display policy.
    int32_t policy;
    int32_t horizontalUnitIncrement;
    int32_t verticalUnitIncrement;
    CvAwtCreateArgs common;
};

/// The texts of a choice's or list's items, copied out of Java for the create call.
using CvAwtItemList = std::span<const std::u16string>;

struct CvAwtChoiceArgs {
    CvAwtItemList items;
    int32_t selected;
    CvAwtCreateArgs common;
};

struct CvAwtListArgs {
    CvAwtItemList items;
    bool multiple;
    std::span<const int32_t> selected;
    CvAwtCreateArgs common;
};

/// Answer OutOfMemoryError when the window cannot be made.
CvAwtPeerError cvAwtLabelCreate(CvAwtPeer& peer, const CvAwtLabelArgs& args);
CvAwtPeerError cvAwtButtonCreate(CvAwtPeer& peer, const CvAwtButtonArgs& args);
CvAwtPeerError cvAwtCheckboxCreate(CvAwtPeer& peer, const CvAwtCheckboxArgs& args);
CvAwtPeerError cvAwtScrollbarCreate(CvAwtPeer& peer, const CvAwtScrollbarArgs& args);
CvAwtPeerError cvAwtChoiceCreate(CvAwtPeer& peer, const CvAwtChoiceArgs& args);
CvAwtPeerError cvAwtListCreate(CvAwtPeer& peer, const CvAwtListArgs& args);
CvAwtPeerError cvAwtScrollPaneCreate(CvAwtPeer& peer, const CvAwtScrollPaneArgs& args);

/// The slots that the control kinds add.
enum class CvAwtControlSlot : uint8_t {
    SetText = 20,
    SetAlignment = 21,
    SetLabel = 20,
    SetState = 21,
    /// A check box's: non-zero when it joins a group and shows as a radio button.
    SetGrouped = 22,
    /// Value, visible amount, minimum, maximum.
    SetValues = 20,
    SetLineIncrement = 21,
    SetPageIncrement = 22,
    /// A choice's and a list's: text and index.
    AddItem = 20,
    RemoveItem = 21,
    SelectItem = 22,
    /// A list's.
    DeleteItems = 21,
    RemoveAll = 22,
    Select = 23,
    Deselect = 24,
    MakeVisible = 25,
    SetMultipleMode = 26,
    /// Answers the count in the first word.
    GetSelectedCount = 27,
    /// Fills the ints, as many as there are room for.
    GetSelectedIndexes = 28,
    /// The rows in the first word; the width and height come back in the next two.
    GetPreferredRowsSize = 29,
    GetMinimumRowsSize = 30,
    /// A scroll pane's: the orientation (0 horizontal) and the increment or value.
    SetUnitIncrement = 24,
    SetValue = 25,
    /// Answer the bar's thickness in the first word.
    GetHScrollbarHeight = 26,
    GetVScrollbarWidth = 27,
    /// x and y.
    SetScrollPosition = 28,
    /// The child's width and height.
    ChildResized = 29,
};
constexpr CvAwtSlot cvAwtSlotOf(CvAwtControlSlot slot) {
    return static_cast<CvAwtSlot>(slot);
}
/// Calls the kind's slot, when it has one.
CvAwtPeerError cvAwtControlSlot(CvAwtPeer& peer, CvAwtControlSlot slot, CvAwtOpArgs& args);

/// The parent's window, or null when the parent has none.
platform::Window* cvAwtControlParentWindow(const CvAwtCreateArgs& args);
/// Places the new window of a control in its parent and gives the peer its surface; the window
/// shows itself only when the component is visible. OutOfMemoryError without a window.
CvAwtPeerError cvAwtInstallControl(CvAwtPeer& peer, std::unique_ptr<platform::Window> window,
                                   const CvAwtCreateArgs& args);

/// The background that a kind's Java peer gives its component when it has none.
inline constexpr CvJavaRgb kButtonDefaultBackground = 0xC0C0C0;
inline constexpr CvJavaRgb kListDefaultBackground = 0xFFFFFF;
