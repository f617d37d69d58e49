// Dividing a frame into a grid of child frames.
#pragma once

#include "layout/boxes/frame_grid.h"

struct TFrame;

/// Makes a child frame for each cell of `frame.frameset`, row by row; all of them or none.
bool TFrameset_Layout(TFrame& frame);
/// Follows a change of the frame's size, unless the host lays the cells out itself.
void TFrameset_Resize(TFrame& frame);
