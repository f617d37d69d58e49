// Telling documents that they are about to go.
#pragma once

#include <span>

#include "dom/events/event.h"

struct TFrame;

/// Whether the frame has a document that can still handle events.
bool TFrame_TakesUnload(const TFrame& frame);

/// Queues "unload" in each of the frames. When the last has handled it, the first gets
/// FrameFlag::ReadyToReplace and `action` is done. False when there is none, or memory ran out.
bool TFrame_DispatchUnload(std::span<TFrame* const> frames, const TUnloadAction& action);

/// The same for the documents of a subtree. False, with the root ready, when there is none.
bool TFrame_DispatchEventToTree(TFrame& root, const TUnloadAction& action = {});

/// Whether a document of the subtree has yet to finish with its "unload".
bool TFrame_IsUnloading(TFrame& root);

/// For a document that is closed before it has handled its "unload": nobody waits for it any more.
void TFrame_WaiveUnload(TFrame& frame);
