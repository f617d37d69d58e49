// Placeholder until modal dialogs arrive: no dialog disables windows yet, so the list of disabled
// windows is always empty.

#include "libjava/awt/peers/neighbours/disabled_windows.h"

void cvAwtForgetDisabledWindow(uint32_t /*windowId*/) {}
