#pragma once
// Creating the top-level kinds: bare windows, frames (and the standard frame, which is a frame
// with another operation table) and dialogs. They have no parent window: their bounds are in
// screen coordinates.

#include <cstdint>
#include <string_view>

#include "libjava/awt/peers/awt_peer.h"

/// What the create natives of WndImpl, FrmImpl, StdFrmImpl and DlgImpl hand over.
struct CvAwtTopLevelArgs {
    /// Frames and dialogs; a null title is empty.
    std::u16string_view title;
    bool resizable = false;
    /// Dialogs.
    bool modal = false;
    bool visible = false;
    bool enabled = true;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    CvJavaRgb foreground = 0;
    CvJavaRgb background = 0;
    CvKeyBinding* keyBinding = nullptr;
};

/// Each answers OutOfMemoryError when the window or its surface cannot be made, and leaves
/// nothing behind then.
CvAwtPeerError cvAwtWindowCreate(CvAwtPeer& peer, const CvAwtTopLevelArgs& args);
CvAwtPeerError cvAwtFrameCreate(CvAwtPeer& peer, const CvAwtTopLevelArgs& args);
CvAwtPeerError cvAwtDialogCreate(CvAwtPeer& peer, const CvAwtTopLevelArgs& args);

/// The slots that frames and dialogs give a meaning of their own.
namespace CvAwtTopLevelSlot {
inline constexpr CvAwtSlot kSetTitle = CvAwtSlot::SetStatus;
inline constexpr auto kFrameSetIcon = static_cast<CvAwtSlot>(27);
inline constexpr auto kFrameSetMenuBar = static_cast<CvAwtSlot>(28);
inline constexpr auto kFrameSetResizable = static_cast<CvAwtSlot>(29);
inline constexpr auto kDialogSetResizable = static_cast<CvAwtSlot>(27);
/// Whether the dialog runs modally the next time it is shown; ignored while it shows.
inline constexpr auto kDialogSetModal = static_cast<CvAwtSlot>(28);
}  // namespace CvAwtTopLevelSlot

/// The frame's origin until Java first asks for its insets: its children lie this much further in.
inline constexpr int32_t kCvFrameFirstOffset = 10;
