/*
 * Declares the builders of the shell's menus, which return by value.
 */
#pragma once

#include "platform/commands.h"

platform::Menu Shell_FileMenu();
platform::Menu Shell_ToolMenu();
platform::Menu Shell_PageContextMenu();
