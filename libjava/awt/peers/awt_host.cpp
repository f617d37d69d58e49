/*
 * Sends the AWT's clock, timer and slice requests to a replacement call where one is set and
 * otherwise to the host, and turns windows into 32-bit ids and back through the handle table.
 */
#include "libjava/awt/peers/awt_host.h"

#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/host/plugin/vm_host.h"
#include "libjava/host/vm/vm_driver.h"
#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/memory/handles.h"

namespace {

CvAwtHostCalls gCalls{};

}  // namespace

// Replaces all three calls at once; an empty CvAwtHostCalls brings the host's back.
void cvAwtSetHostCalls(const CvAwtHostCalls& calls) {
    gCalls = calls;
}

void cvAwtArmHostTimer() {
    if (gCalls.armTimerNow)
        gCalls.armTimerNow();
    else
        cvArmHostTimerOnce();
}

// A replacement runs even when no virtual machine does; only the host's own slice is guarded.
void cvAwtRunSliceNow() {
    if (gCalls.runSliceNow)
        gCalls.runSliceNow();
    else if (cvVmHostRunning())
        (void)cvRunHostSlice();
}

void cvAwtInstallSliceHooks() {
    cvSetRunLoopHook(cvWakeEventThreadIfAsked);
}

uint32_t cvAwtTicks() {
    return gCalls.tickCount ? gCalls.tickCount() : cvOsGetTickCount();
}

uint32_t cvAwtWindowId(platform::Window& window) {
    // The window belongs to its owner; the table only names it.
    const CvHandle handle =
        cvHandleNewRecord(CvHandleKind::AwtWindow, &window, [](void* /*window*/) {});
    return static_cast<uint32_t>(handle.word);
}

platform::Window* cvAwtFindWindow(uint32_t id) {
    return cvHandleFind<platform::Window>(CvHandle{static_cast<int32_t>(id)},
                                          CvHandleKind::AwtWindow);
}

// The table holds a bare pointer, so an id kept past its window's end would still lead to freed
// memory.
void cvAwtForgetWindow(uint32_t id) {
    (void)cvHandleTakeRecord(CvHandle{static_cast<int32_t>(id)}, CvHandleKind::AwtWindow);
}
