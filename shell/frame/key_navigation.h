#pragma once

#include "platform/event.h"

class CBrowserWindow;

/// What a key does to a page: it scrolls, moves the focus as the "Cursor Key" setting says,
/// activates the focused element, or is an access key. False for any other key.
bool Shell_HandleKey(CBrowserWindow& window, const platform::Event& keyDown);
