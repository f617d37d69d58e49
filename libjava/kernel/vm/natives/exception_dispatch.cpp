// Exception dispatch: handlers chosen by nesting, the exception object made at the throw, and
// the frames between unwound.

#include "libjava/kernel/vm/natives/exception_dispatch.h"

#include <algorithm>
#include <vector>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/thread_exit.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/gc/frame_scan.h"
#include "libjava/kernel/vm/heap/backtrace.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/jni_refs.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verify_class_record.h"

namespace {

using Code = CvNativeRequestCode;

CvClass* PendingClass(const CvThread& thread) {
    return thread.pendingExceptionClass.get();
}

CvClass* ClassOf(const CvObject& object) {
    return CvRef<CvClass>{object.classOrElement.word}.get();
}

// With a class pending and an object of another class, the object goes; an object alone gives
// its class.
void Reconcile(CvThread& thread) {
    CvObject* object = thread.pendingException.get();
    if (!object)
        return;
    if (!thread.pendingExceptionClass.offset)
        thread.pendingExceptionClass = cvRefOf(ClassOf(*object));
    else if (ClassOf(*object) != PendingClass(thread))
        thread.pendingException = {};
}

void UseOutOfMemoryError(CvThread& thread) {
    thread.pendingExceptionClass = cvRefOf(cvVmExceptionClass(CvVmException::OutOfMemoryError));
    thread.pendingException = thread.outOfMemoryError;
}

// Whether a handler's catch type (a Class entry of the method's pool, 0 for any) takes `thrown`.
// An entry not yet resolved is matched by name along the superclass chain; one whose resolution
// failed takes nothing.
bool Catches(const CvClass& pool, uint16_t catchType, const CvClass& thrown) {
    if (catchType == 0)
        return true;
    if (catchType >= pool.constantPoolCount || pool.cpTag(catchType) != CvCpTag::Class)
        return false;
    uint32_t entry = pool.cpEntry(catchType);
    if (entry == kCpEntryNotFound)
        return false;
    if (cvCpLowIndex(entry) == kCpUnresolvedClass) {
        CvSymbolId name = pool.cpEntry(cvCpHighIndex(entry));
        for (const CvClass* cls = &thrown; cls; cls = cls->superclass.get())
            if (cls->nameSymbol() == name)
                return true;
        return false;
    }
    const CvClass* catchClass = CvRef<CvClass>{entry}.get();
    return catchClass && cvIsSubclassOf(thrown, *catchClass);
}

// The handler for `thrown` at the frame's pc, chosen by nesting: the first matching entry, which
// a later one replaces only when its range lies strictly within the chosen one.
const CvHandler* FindHandler(const CvFrame& frame, const CvClass* thrown) {
    const CvMethod& method = *frame.common.method;
    const CvHandler* handlers = method.handlers.get();
    if (!thrown || !handlers)
        return nullptr;
    const CvClass& pool = *method.declaringClass.get();
    const uint32_t pc = frame.currentPc;
    const CvHandler* chosen = nullptr;
    for (uint32_t i = 0; i < method.handlerCount; i++) {
        const CvHandler& entry = handlers[i];
        if (pc < entry.startPc || pc >= entry.endPc || !Catches(pool, entry.catchType, *thrown))
            continue;
        bool within = chosen && entry.startPc >= chosen->startPc && entry.endPc <= chosen->endPc &&
                      (entry.startPc != chosen->startPc || entry.endPc != chosen->endPc);
        if (!chosen || within)
            chosen = &entry;
    }
    return chosen;
}

uint32_t& Local(CvFrame& frame, uint32_t i) {
    return *(frame.common.locals - i);
}

// Locals live at the OutOfMemoryError handler that a failed allocation would enter, but not at
// the handler that the collection scans: they are kept as private copies and written back. Both
// are read as the collector reads them, so that a local whose type a subroutine's caller gave is
// kept too.
struct KeptLocals {
    std::vector<uint32_t> index;
    std::vector<uint32_t> value;
};

void KeepLocalsOfFallbackHandler(CvFrame& frame, const CvHandler* chosen, KeptLocals& kept) {
    const CvHandler* fallback =
        FindHandler(frame, cvVmExceptionClass(CvVmException::OutOfMemoryError));
    if (!fallback || fallback == chosen)
        return;
    const std::vector<uint32_t> wanted = cvHandlerReferenceLocals(frame, fallback->handlerPc);
    const std::vector<uint32_t> scanned =
        chosen ? cvHandlerReferenceLocals(frame, chosen->handlerPc) : std::vector<uint32_t>{};
    for (uint32_t i : wanted) {
        if (std::binary_search(scanned.begin(), scanned.end(), i))
            continue;
        kept.index.push_back(i);
        kept.value.push_back(Local(frame, i));
    }
}

// Makes the pending class's object; the thread's preallocated OutOfMemoryError when the heap has
// no room. False in that case, so the caller searches again for it.
bool AllocateObject(CvThread& thread, KeptLocals* kept) {
    CvClass* cls = PendingClass(thread);
    uint32_t* roots = kept && !kept->value.empty() ? kept->value.data() : nullptr;
    auto rootCount = static_cast<int32_t>(roots ? kept->value.size() : 0);
    CvObject* object = cls ? cvAllocObject(cls, true, rootCount, roots) : nullptr;
    if (!object) {
        UseOutOfMemoryError(thread);
        return false;
    }
    thread.pendingException = cvRefOf(object);
    return true;
}

// A trace that cannot be made leaves the exception without one.
void FillTrace(CvThread& thread) {
    (void)cvFillBacktrace(thread);
}

// While the object of the frame that threw is made, the frame's state tells the collection what
// it still holds: the locals of the handler that will run, or nothing when none will.
void ShowHandler(CvFrame& frame, const CvHandler* handler) {
    if (handler) {
        frame.common.state = CvFrameState::EnteringHandler;
        frame.resumePc = handler->handlerPc;
    } else {
        frame.common.state = CvFrameState::Leaving;
    }
}

// Makes the object for the frame that threw, when only the class is known. A failed allocation
// may have collected, so the locals that an OutOfMemoryError handler of the frame would find are
// kept as well, each visited once.
bool MakeObjectAt(CvThread& thread, CvFrame& frame, const CvHandler* handler) {
    const CvFrameState state = frame.common.state;
    const uint16_t resumePc = frame.resumePc;
    ShowHandler(frame, handler);
    KeptLocals kept;
    KeepLocalsOfFallbackHandler(frame, handler, kept);
    bool made = AllocateObject(thread, &kept);
    for (size_t i = 0; i < kept.index.size(); i++)
        Local(frame, kept.index[i]) = kept.value[i];
    if (!made)
        ShowHandler(frame, FindHandler(frame, PendingClass(thread)));
    FillTrace(thread);
    frame.common.state = state;
    frame.resumePc = resumePc;
    return made;
}

void EnterHandler(CvThread& thread, CvFrame& frame, const CvHandler& handler) {
    frame.resumePc = handler.handlerPc;
    frame.stackPointer = frame.stackBase - 1;
    *frame.stackPointer = thread.pendingException.offset;
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    thread.freeStackTop = frame.stackPointer;
    frame.common.state = CvFrameState::NotStarted;
    // A try inside a finally keeps the subroutines that were open where its handler begins.
    const CvMethod& method = *frame.common.method;
    int depth = cvSubroutineDepthAt(cvRefMapOf(method), cvRefMapShapeOf(method), handler.handlerPc);
    if (depth < 0 || static_cast<uint32_t>(depth) < frame.subroutineCount)
        frame.subroutineCount = static_cast<uint16_t>(depth < 0 ? 0 : depth);
    // Entering a handler is a control transfer, so that a handler that covers itself ends the
    // slice.
    thread.budget--;
}

// Leaves `frame` without a handler: the caller becomes current.
void LeaveFrame(CvThread& thread, CvFrame& frame) {
    if (frame.common.lockedObject.offset)
        cvUnlockFrameMonitor(thread, frame);
    CvFrame* caller = frame.common.caller;
    thread.currentFrame = caller;
    if (caller)
        thread.freeStackTop = cvFrameKind(*caller) == CvFrameKind::Bytecode
                                  ? caller->stackPointer
                                  : reinterpret_cast<uint32_t*>(caller);
}

CvDispatchResult EndThread(CvThread& thread, CvMethod& lastMethod) {
    thread.staged.active = 0;
    thread.staged.argumentWords = 0;
    thread.staged.staging = 0;
    thread.resultTag = CvSlotTag::None;
    thread.freeStackTop = cvJavaStackTop(thread);
    return cvNotifyThreadGroupOnExit(thread, true, lastMethod) ? CvDispatchResult::MustWait
                                                               : CvDispatchResult::Continue;
}

}  // namespace

CvDispatchResult cvDispatchException(CvThread& thread) {
    Reconcile(thread);
    CvFrame* frame = thread.currentFrame;
    if (frame && cvFrameKind(*frame) == CvFrameKind::Native && !thread.pendingException.offset) {
        (void)AllocateObject(thread, nullptr);
        FillTrace(thread);
    }

    CvMethod* lastMethod = nullptr;
    for (bool first = true; (frame = thread.currentFrame); first = false) {
        lastMethod = frame->common.method;
        if (cvFrameKind(*frame) == CvFrameKind::Native) {
            CvNativeEnv& env = cvAsNativeFrame(*frame).env;
            if (!first) {
                env.requestCode = env.requestCode == Code::CallJavaThen ? Code::ExceptionPending
                                                                        : Code::CallJavaThrew;
                thread.freeStackTop = reinterpret_cast<uint32_t*>(frame);
                return CvDispatchResult::Continue;
            }
            cvFreeJniLocalFrames(env.jniLocalFrame);
            env.jniLocalFrame = nullptr;
            LeaveFrame(thread, *frame);
            continue;
        }
        const CvHandler* handler = FindHandler(*frame, PendingClass(thread));
        if (first && !thread.pendingException.offset && !MakeObjectAt(thread, *frame, handler))
            handler = FindHandler(*frame, PendingClass(thread));
        if (handler) {
            EnterHandler(thread, *frame, *handler);
            return CvDispatchResult::Continue;
        }
        LeaveFrame(thread, *frame);
    }
    return lastMethod ? EndThread(thread, *lastMethod) : CvDispatchResult::Continue;
}
