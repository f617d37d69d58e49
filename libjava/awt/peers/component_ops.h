#pragma once
// Helpers that the peer kinds share with the root kind's operations.

#include <cstdint>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"

/// The peer's platform window, or null without a surface or window.
platform::Window* cvAwtPeerWindow(CvAwtPeer& peer);
/// Invalidates the whole window and paints it now, when it draws itself.
void cvAwtRepaintNow(platform::Window& window);
int32_t cvAwtClampToInt(int64_t value);
/// The root kind's dispose: the window leaves the disabled list and the id table, the surface
/// destroys it and is deleted.
CvAwtPeerError cvAwtDisposeWindow(CvAwtPeer& peer);
