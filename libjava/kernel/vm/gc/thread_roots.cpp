// The thread roots of a collection: what each green thread's record and frames hold.

#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/gc/class_marking.h"
#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/gc/frame_scan.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

void VisitTagged(uint32_t* word, CvSlotTag tag) {
    if (tag == CvSlotTag::Reference)
        cvGcVisitSlot(word);
}

void VisitNativeFrame(CvNativeFrame& frame) {
    CvFrameCommon& common = frame.common;
    if (common.localTags) {
        for (uint32_t i = 0; i < common.localCount; i++)
            VisitTagged(common.locals - i, *(common.localTags - i));
    }
    CvNativeEnv& env = frame.env;
    if (env.slots && env.slotTags) {
        for (uint32_t i = 0; i < env.slotsInUse; i++)
            VisitTagged(&env.slots[i], env.slotTags[i]);
    }
    VisitTagged(&env.requestResult, env.requestResultTag);
    const CvGcRootHooks& hooks = cvGcRootHooks();
    if (common.method && common.method->has(CvMethodAccess::JniNative) && env.jniLocalFrame &&
        hooks.visitJniLocals)
        hooks.visitJniLocals(*env.jniLocalFrame);
}

void VisitFrame(CvFrame& frame) {
    CvFrameCommon& common = frame.common;
    if (cvGcPhase() == CvGcPhase::Marking)
        cvGcMarkMethod(common.method);
    cvGcVisitSlot(&common.lockedObject.offset);
    if (cvFrameKind(frame) == CvFrameKind::Bytecode)
        cvScanFrameRefs(frame, cvGcVisitSlot);
    else
        VisitNativeFrame(cvAsNativeFrame(frame));
}

void VisitThread(CvThread& thread) {
    cvGcVisitSlot(&thread.javaThread.offset);
    cvGcVisitSlot(&thread.outOfMemoryError.offset);
    cvGcVisitSlot(&thread.waitingOn.offset);
    cvGcVisitSlot(&thread.pendingException.offset);
    VisitTagged(&thread.result[0], thread.resultTag);
    if (thread.staged.active && thread.staged.arguments && thread.staged.tags) {
        for (uint32_t i = 0; i < thread.staged.argumentWords; i++)
            VisitTagged(&thread.staged.arguments[i], thread.staged.tags[i]);
    }
    for (CvFrame* frame = thread.currentFrame; frame; frame = frame->common.caller)
        VisitFrame(*frame);
}

}  // namespace

void cvGcVisitThreadRoots(CvThread* first) {
    for (CvThread* thread = first; thread; thread = thread->next.get())
        VisitThread(*thread);
}
