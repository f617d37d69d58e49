// Stands in for the end of a thread that the natives of java.lang.Thread define: until they are
// written no thread-group call is pushed, so a thread whose last frame ends simply ends. This file
// goes when they land.

#include "libjava/kernel/vm/exec/thread_exit.h"

void cvNotifyThreadGroupOnExit(CvThread&, bool, CvMethod&) {}
