// The objects that a host lends to the engine.
//
// The engine only stores and compares these pointers. A host derives its own classes from the
// empty records below and gets them back with static_cast.
#pragma once

/// A top-level browser window; one for each TWindow.
struct THostWindow {};

/// The window that holds a page window. An inline frame has one of its own; the cells of a
/// frameset share their parent's.
struct THostContainer {};

/// The surface that one frame is drawn on; one for each TFrame.
struct THostPage {};

/// Something to draw with, valid between GetDrawContext and ReleaseDrawContext or during a paint.
struct THostDrawContext {};

struct THostFont {};

/// A native form control.
struct THostControl {};

/// The child window of an embedded object.
struct THostSubWindow {};

/// Whatever the host wants to remember about one of the faces in its font table.
struct THostFace {};
