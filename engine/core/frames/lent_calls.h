// The calls that the folders below core make up to a frame and its document, which core lends them.
#pragma once

#include "layout/frame_calls.h"

/// What every engine's layouts ask of their frames and documents, and of the host windows that
/// they place.
extern const TLayoutFrameCalls kLayoutFrameCalls;
extern const TNativeWindowCalls kNativeWindowCalls;

/// Lends markup and style the calls of every engine's frames. Done as an engine starts, before it
/// makes a frame; more than once changes nothing.
void TBrowser_LendFrameCalls();
