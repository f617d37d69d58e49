// The tables through which the engine draws and makes windows. Each file of this folder fills the
// slots that it implements.
#pragma once

#include "layout/canvas/graphics_funcs.h"
#include "layout/canvas/sub_window_funcs.h"

/// Fills both tables. The first start measures the fonts behind a start-up screen.
void Shell_InitPortTables(THostGraphicsFuncs& graphics, THostSubWindowFuncs& subWindows);
void Shell_FreeGraphicsPort();

void Shell_FillCanvasSlots(THostGraphicsFuncs& graphics);
void Shell_FillImageSlots(THostGraphicsFuncs& graphics, THostSubWindowFuncs& subWindows);
void Shell_FillTextSlots(THostGraphicsFuncs& graphics, THostSubWindowFuncs& subWindows);
void Shell_FillWindowSlots(THostGraphicsFuncs& graphics);
void Shell_FillFormControlSlots(THostGraphicsFuncs& graphics);
void Shell_FillSubWindowSlots(THostSubWindowFuncs& subWindows);
