// Placeholder until top-level frames and dialogs arrive: none of the plug-in's windows squeezes
// the task bar yet, so there is nothing to restore.

#include "libjava/awt/peers/neighbours/task_bar.h"

void cvAwtRestoreTaskBar() {}
