/*
 * Sets the plain values of both tables and loads the glyph cache, then lets the Shell_Fill
 * functions put their functions into the slots. Shell_FreeGraphicsPort drops the font table and
 * the recent fonts.
 */
#include "shell/host_tables/port_tables.h"

#include "platform/drawn_window.h"
#include "shell/host_tables/font.h"
#include "shell/host_tables/font_table.h"
#include "shell/host_tables/glyph_cache.h"

void Shell_InitPortTables(THostGraphicsFuncs& graphics, THostSubWindowFuncs& subWindows) {
    graphics.verticalScrollBarWidth = platform::kScrollBarThickness;
    graphics.horizontalScrollBarHeight = platform::kScrollBarThickness;
    graphics.fontTable = &Shell_BuildFontTable();
    // Only a pointer is kept, so `graphics` must live as long as `subWindows` is used.
    subWindows.graphics = &graphics;
    TGlyphCache_LoadAtStartUp();

    Shell_FillCanvasSlots(graphics);
    Shell_FillImageSlots(graphics, subWindows);
    Shell_FillTextSlots(graphics, subWindows);
    Shell_FillWindowSlots(graphics);
    Shell_FillFormControlSlots(graphics);
    Shell_FillSubWindowSlots(subWindows);
}

void Shell_FreeGraphicsPort() {
    Shell_FreeFontTable();
    CBL3Font::ForgetRecentFonts();
}
