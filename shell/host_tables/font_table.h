#pragma once

#include "layout/canvas/font_table.h"
#include "platform/font.h"

/// A family as it serves one script.
struct FontFace : THostFace {
    platform::FontFamily family;
    platform::Script script;
};

/// Lists the installed faces for the engine. The table lasts until Shell_FreeFontTable.
const THostFontTable& Shell_BuildFontTable();
void Shell_FreeFontTable();
