#pragma once
// Helpers that the peer kinds share with the root kind's operations.

#include <cstdint>
#include <string_view>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"

/// The peer's platform window, or null without a surface or window.
platform::Window* cvAwtPeerWindow(CvAwtPeer& peer);
/// Invalidates the whole window and paints it now, when it draws itself.
void cvAwtRepaintNow(platform::Window& window);
int32_t cvAwtClampToInt(int64_t value);
/// The text that a control sized by its text is measured by: an empty one stands in as "1", so
/// that an empty label, button or field keeps the size of one character.
std::string_view cvAwtMeasuredText(std::string_view text);
/// Slots 10 and 11 of every control and of the canvas and panel: the colour goes to the surface
/// and to the window, when it is one of ours.
CvAwtPeerError cvAwtWindowSetForeground(CvAwtPeer& peer, CvJavaRgb rgb);
CvAwtPeerError cvAwtWindowSetBackground(CvAwtPeer& peer, CvJavaRgb rgb);
/// The root kind's dispose: the window leaves the disabled list and the id table, the surface
/// destroys it and is deleted.
CvAwtPeerError cvAwtDisposeWindow(CvAwtPeer& peer);
