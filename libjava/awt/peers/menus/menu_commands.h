#pragma once
// Menu commands that reach a component window.

#include <cstdint>

/// Hands a command id to the menus; non-zero when a menu item claimed it.
int32_t cvAwtMenuCommand(int32_t commandId);
