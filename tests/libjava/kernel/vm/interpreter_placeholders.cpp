// Stand-ins for neighbours of the interpreter that are still being written: the monitors, the
// thread's stack top, the thread-group call at a thread's end and the native invoker. Each is weak,
// so that the real definition replaces it as soon as it is linked; this file goes when they land.

#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/thread_exit.h"
#include "libjava/kernel/vm/heap.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

uint32_t* gTestJavaStackTop = nullptr;

#define CV_PLACEHOLDER __attribute__((weak))

CV_PLACEHOLDER CvMonitor* cvGetMonitor(CvRef<CvObject>* objectSlot) {
    if (CvMonitor* monitor = objectSlot->get()->monitor.get())
        return monitor;
    auto* block = cvAllocHeapBlock(CvBlockKind::Monitor, kMonitorWords, true, 1,
                                   reinterpret_cast<uint32_t*>(objectSlot));
    if (!block)
        return nullptr;
    auto* monitor = reinterpret_cast<CvMonitor*>(block);
    objectSlot->get()->monitor = cvRefOf(monitor);
    return monitor;
}

CV_PLACEHOLDER bool cvThreadOwnsMonitor(const CvThread& thread, const CvObject& object) {
    const CvMonitor* monitor = object.monitor.get();
    return monitor && monitor->owner.get() == &thread;
}

CV_PLACEHOLDER CvMonitorEntry cvMonitorEnter(CvThread& thread, CvObject& object) {
    CvMonitor& monitor = *object.monitor.get();
    if (monitor.owner && monitor.owner.get() != &thread)
        return CvMonitorEntry::MustBlock;
    monitor.owner = cvRefOf(&thread);
    monitor.count++;
    return CvMonitorEntry::Entered;
}

CV_PLACEHOLDER void cvMonitorExit(CvThread&, CvObject& object) {
    CvMonitor& monitor = *object.monitor.get();
    if (--monitor.count == 0)
        monitor.owner = {};
}

CV_PLACEHOLDER uint32_t* cvJavaStackTop(const CvThread&) {
    return gTestJavaStackTop;
}

CV_PLACEHOLDER void cvNotifyThreadGroupOnExit(CvThread&, bool, CvMethod&) {}

CV_PLACEHOLDER CvRunStatus cvInvokeNative(CvThread&) {
    return CvRunStatus::VmStopped;
}
