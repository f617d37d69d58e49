#pragma once
// What a creating native hands its kind's create routine. Every component kind's record ends with
// these words; kinds with more put their own in front.

#include <cstdint>

#include "libjava/awt/peers/awt_peer.h"

struct CvAwtCreateArgs {
    CvAwtPeer* parent;
    /// Handed over by Java; no create routine reads it.
    int32_t position;
    /// Canvas and panel go beneath this sibling's window, at the top without one.
    CvAwtPeer* sibling;
    bool visible;
    bool enabled;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    CvJavaRgb foreground;
    CvJavaRgb background;
    CvKeyBinding* keyBinding;
};

using CvAwtCreateRoutine = CvAwtPeerError (*)(CvAwtPeer& peer, const CvAwtCreateArgs& args);
/// Every create entry goes through here.
CvAwtPeerError cvAwtInvoke(CvAwtCreateRoutine routine, CvAwtPeer& peer,
                           const CvAwtCreateArgs& args);

CvAwtPeerError cvAwtCanvasCreate(CvAwtPeer& peer, const CvAwtCreateArgs& args);
CvAwtPeerError cvAwtPanelCreate(CvAwtPeer& peer, const CvAwtCreateArgs& args);

/// The applet frame's record: the browser window's id, where the frame lies in it, the bindings.
struct CvAwtAppletFrameArgs {
    uint32_t browserWindow;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    CvKeyBinding* keyBinding;
};
/// NoBrowserWindow when the browser's window is gone.
CvAwtPeerError cvAwtAppletFrameCreate(CvAwtPeer& peer, const CvAwtAppletFrameArgs& args);
