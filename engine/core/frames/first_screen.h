// A new page's first screenful is painted once, when it is ready, rather than piece by piece as
// the page is built in the ticks before, and the page's images are decoded after it: the time
// before the user sees the page goes to the page itself. Their room is known before they are
// decoded, so the first screen shows where they will be.
#pragma once

#include "base/status.h"

struct TFrame;

/// Starts the wait for the first screen of the document just opened in `frame`.
void TFrame_BeginFirstScreen(TFrame& frame);
/// True until the frame's view is filled or laid out to its end, or until the longest wait has
/// passed since the document opened.
bool TFrame_AwaitsFirstScreen(const TFrame& frame);
/// Whether a paint asked for within the frame's tick must wait for the end of the tick. Once the
/// first screen is ready, nothing waits.
bool TFrame_HoldPaint(TFrame& frame);
/// At the end of the frame's tick, which would come back after `wait`: makes the paint that waited
/// unless the frame has more to do at once, and answers when the frame must be ticked again.
/// `awaited`: the frame awaited its first screen when the tick began.
Millis TFrame_EndFirstScreenTick(TFrame& frame, bool awaited, Millis wait);
