#pragma once
// Opening menus: a popup menu at a point of a component, from the start of the next slice, and a
// menu of a frame's menu bar. The platform's menu runs until the user chooses or leaves it; a
// choice goes to the owner's window procedure as a command, which posts the item's selection.

#include <cstdint>

#include "libjava/awt/peers/awt_peer.h"
#include "platform/geometry.h"

namespace platform {
class Window;
}

/// Queues the showing of the popup menu at (x, y) of the component, in Java's coordinates.
void cvAwtPopupMenuShowAt(CvAwtPeer& popup, CvAwtPeer& component, int32_t x, int32_t y);
/// Opens the menu of `menu` at a point of `window` now; the choice goes to `owner`'s window
/// procedure.
void cvAwtTrackMenu(CvAwtPeer& menu, platform::Window& window, platform::Point at,
                    CvAwtPeer& owner);
/// The same, opening upwards from the point and leaving `keepClear` (screen coordinates)
/// uncovered.
void cvAwtTrackMenuAbove(CvAwtPeer& menu, platform::Window& window, platform::Point at,
                         CvAwtPeer& owner, const platform::Rect& keepClear);
