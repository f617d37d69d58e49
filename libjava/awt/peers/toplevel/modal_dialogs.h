#pragma once
// Modal dialogs. Showing one disables every other window on the screen, the browser's included,
// and lists them; ending it enables again those on the list and posts DIALOG_FINISHED. Nothing
// loops here: the browser's timer and the virtual machine's slices go on as usual, and Java's
// Dialog.show waits for DIALOG_FINISHED on its own side.

#include <cstddef>
#include <cstdint>

struct CvAwtPeer;

/// Deferred calls of the dialog's setVisible: they run at the start of a slice, outside Java.
void cvAwtModalRun(CvAwtPeer* dialog, int32_t, int32_t, int32_t, int32_t);
void cvAwtModalEnd(CvAwtPeer* dialog, int32_t, int32_t, int32_t, int32_t);

/// Ends the modal state of `dialog` at once, if it holds it: the listed windows are enabled, the
/// list freed and DIALOG_FINISHED posted. For dispose and finalize.
void cvAwtEndModalStateOf(CvAwtPeer& dialog);
/// Ends whatever modal state there is, for the toolkit's shut-down; nothing is posted.
void cvAwtEndAllModalStates();
/// The dialog that holds the modal state now, or null.
CvAwtPeer* cvAwtModalDialog();

/// Takes a window's id off the list of disabled windows, when it is there.
void cvAwtForgetDisabledWindow(uint32_t windowId);
/// How many windows the list holds.
size_t cvAwtDisabledWindowCount();
