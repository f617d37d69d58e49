#pragma once
// The windows that a modal dialog disabled, enabled again when it ends.

#include <cstdint>

/// Takes a window's id off the list, when it is there.
void cvAwtForgetDisabledWindow(uint32_t windowId);
