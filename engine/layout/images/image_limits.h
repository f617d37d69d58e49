// How large, how many and how fast the images of an engine's documents may be, from its settings.
#pragma once

#include "base/status.h"

struct TImageLimits {
    int maxWidth = 0;  ///< 0: no limit; negative: the view's width
    int maxHeight = 0;
    int maxPixels = -1;         ///< negative: no limit
    int maxDecoders = -1;       ///< at work at one time; not positive: no limit
    Millis maxFrameDelay = -1;  ///< not positive: none
    Millis minFrameDelay = -1;
};
