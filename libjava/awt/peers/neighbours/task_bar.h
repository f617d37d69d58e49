#pragma once
// The device's task bar, squeezed while one of the plug-in's top-level windows is active.

/// The normal layout: the task bar along the top, the work area below it.
void cvAwtRestoreTaskBar();
