// Stands in, for the native interface's tests, for the frames, monitors and scheduler that are
// not written yet. Every definition is weak, so the real one wins as soon as it is linked; this
// file goes when they land.

#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {
CvScheduler gScheduler;
}

// No Java frame can be pushed yet: every call fails as a full stack does.
[[gnu::weak]] CvPushResult cvPushFrame(CvThread& thread, CvMethod&, uint32_t) {
    cvRaise(thread, CvVmException::StackOverflowError);
    return CvPushResult::StackOverflowError;
}

[[gnu::weak]] CvPopResult cvPopFrame(CvThread& thread) {
    CvFrame* frame = thread.currentFrame;
    thread.currentFrame = frame->common.caller;
    return thread.currentFrame ? CvPopResult::Continue : CvPopResult::ThreadDone;
}

[[gnu::weak]] CvScheduler& cvScheduler() {
    return gScheduler;
}

[[gnu::weak]] CvMonitor* cvGetMonitor(CvRef<CvObject>*) {
    return nullptr;
}

[[gnu::weak]] CvMonitorEntry cvMonitorEnter(CvThread&, CvObject&) {
    return CvMonitorEntry::Entered;
}

[[gnu::weak]] void cvMonitorExit(CvThread&, CvObject&) {}

[[gnu::weak]] bool cvThreadOwnsMonitor(const CvThread&, const CvObject&) {
    return false;
}
