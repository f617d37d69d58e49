#pragma once
// What the create natives of the controls hand their create routines: each kind's own words in
// front of the common tail of every component.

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

/// Answer OutOfMemoryError when the window cannot be made.
CvAwtPeerError cvAwtLabelCreate(CvAwtPeer& peer, const CvAwtLabelArgs& args);
CvAwtPeerError cvAwtButtonCreate(CvAwtPeer& peer, const CvAwtButtonArgs& args);
CvAwtPeerError cvAwtCheckboxCreate(CvAwtPeer& peer, const CvAwtCheckboxArgs& args);

/// The slots that the control kinds add.
enum class CvAwtControlSlot : uint8_t {
    SetText = 20,
    SetAlignment = 21,
    SetLabel = 20,
    SetState = 21,
};
constexpr CvAwtSlot cvAwtSlotOf(CvAwtControlSlot slot) {
    return static_cast<CvAwtSlot>(slot);
}
/// Calls the kind's slot, when it has one.
CvAwtPeerError cvAwtControlSlot(CvAwtPeer& peer, CvAwtControlSlot slot, CvAwtOpArgs& args);

/// The background that a kind's Java peer gives its component when it has none.
inline constexpr CvJavaRgb kButtonDefaultBackground = 0xC0C0C0;
