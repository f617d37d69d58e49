// Ending what a frame shows.
#pragma once

#include "core/frame.h"

enum class StopMode {
    Destroy,            ///< the frame and its host window go
    DestroyWithWindow,  ///< the frame goes; the host takes its window down itself
    Clear,              ///< the content and the children go; the frame stays
    ContentOnly,        ///< the content goes; the children stay
    Reformat,           ///< the document and the children go; the loaded resources stay
};

inline constexpr FrameFlags kStopEverything{FrameFlag::Finish, FrameFlag::Suspend,
                                            FrameFlag::CancelLoads};

/// Applies stop requests (FrameFlag::Finish, Suspend, CancelLoads). Sub-resource loads and a META
/// refresh stop even without any. False when the frame refuses because a history move is arriving.
bool TFrame_SetFlags(TFrame& frame, FrameFlags requests);
/// Applies them to every frame of the subtree; false when any refused.
bool TFrameTree_SetFlags(TFrame& root, FrameFlags requests);

/// Stops one frame, whose children are gone unless the mode keeps them.
void TFrame_Stop(TFrame& frame, StopMode mode);
/// Destroys the descendants, then stops the root.
void TFrame_StopTree(TFrame& root, StopMode mode);

/// The subtree's documents run no more scripts, and what they have asked the host is withdrawn.
void TFrame_DiscardTree(TFrame& root);
