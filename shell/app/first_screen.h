// A way to time, from outside, how soon a page shows: with BRIMLARK_EXIT_AT_FIRST_SCREEN set, the
// browser ends as soon as it has shown the first screen of the first page that it loads, and says
// when that was.
#pragma once

struct TFrame;

/// The first screen is shown once a page window has painted a top frame whose content reaches
/// below the window, or is laid out to its end.
void Shell_NoteFramePainted(const TFrame& frame);
/// Once more after each tick of the engine, for a page whose last pass of layout paints nothing.
void Shell_NoteFrameTicked(const TFrame* frame);
