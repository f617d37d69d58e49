// The interpreter's out-of-line steps: calls, returns, resolution checks, allocation with
// several parts, monitors and subroutine records.

#include "libjava/kernel/vm/interpreter/interpreter_calls.h"

#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verify_class_record.h"

namespace {

/// java/lang/Object: the root of `cls`'s superclass chain. Arrays dispatch through its table.
const CvClass* RootClass(const CvClass& cls) {
    const CvClass* at = &cls;
    // The climb ends at the class without a superclass, so a class that has none is returned
    // itself and the result is not null.
    while (const CvClass* super = cvSuperclassOf(*at))
        at = super;
    return at;
}

/// The class whose virtual table serves a receiver.
const CvClass* DispatchClass(const CvMethod& method, CvObject& receiver) {
    // An array's classOrElement is not read as a class here. The climb can start from the method's
    // declaring class because every superclass chain ends in the same root.
    if (receiver.kind() == CvBlockKind::Array)
        return RootClass(*method.declaringClass.get());
    return receiver.classOrElement.asClass().get();
}

CvMethod* FindByNameAndDescriptor(const CvClass& dispatch, const CvMethod& method) {
    const CvClass& declaring = *method.declaringClass.get();
    // The name and descriptor indices count in the declaring class's constant pool, so the entries
    // are read there and not in the dispatch class's pool.
    return cvFindVtableMethod(dispatch, declaring.cpEntry(method.nameIndex),
                              declaring.cpEntry(method.descriptorIndex));
}

/// The receiver's method for an interface method: `missing` is raised when the receiver's class
/// has none, IllegalAccessError when the one it has is not public.
CvMethod* InterfaceTarget(CvThread& thread, CvMethod& method, CvObject& receiver,
                          CvVmException missing) {
    const CvClass* iface = method.declaringClass.get();
    // The receiver must be tested at run time because Java's verifier lets any object pass where
    // an interface type is expected.
    if (method.has(CvMethodAccess::Static) || !iface->isInterface() ||
        !cvCheckInstanceOf(&receiver, CvTypeWord::of(method.declaringClass))) {
        cvRaise(thread, CvVmException::IncompatibleClassChangeError);
        return nullptr;
    }
    CvMethod* target = FindByNameAndDescriptor(*DispatchClass(method, receiver), method);
    if (!target) {
        cvRaise(thread, missing);
        return nullptr;
    }
    // The search goes by name and descriptor alone, so it can find a method that merely matches
    // the interface's and is not public.
    if (!target->has(CvMethodAccess::Public)) {
        cvRaise(thread, CvVmException::IllegalAccessError);
        return nullptr;
    }
    return target;
}

}  // namespace

CvStepOutcome cvInterpreterCall(CvThread& thread, CvMethod& target, uint32_t argumentWords,
                                int32_t budget) {
    switch (cvPushFrame(thread, target, argumentWords)) {
    case CvPushResult::Pushed: break;
    // The callee's frame is already in place here, but even a native target is not run yet.
    case CvPushResult::PushedMustWait: return {CV_RUN_BLOCKED, false};
    default: return {CV_RUN_EXCEPTION, false};
    }
    if (target.has(CvMethodAccess::Native)) {
        const CvRunStatus status = cvInvokeNative(thread);
        // A native's slice end is passed on as a thread switch, so CV_RUN_SLICE_END from this
        // function means only that the budget ran out on entering bytecode.
        if (status == CV_RUN_SLICE_END)
            return {CV_RUN_THREAD_SWITCH, false};
        if (status != CV_RUN_CONTINUE)
            return {status, false};
        // The current frame is read afresh because running the native can change it. Without a
        // bytecode frame to go on with, the run loop gets CV_RUN_CONTINUE.
        const bool inBytecode =
            thread.currentFrame && cvFrameKind(*thread.currentFrame) == CvFrameKind::Bytecode;
        return {CV_RUN_CONTINUE, inBytecode};
    }
    // Tested after the push, so with a budget of 0 the callee is already current and the next
    // slice starts inside it instead of repeating the call. Native targets have returned above and
    // do not depend on the budget.
    if (budget <= 0)
        return {CV_RUN_SLICE_END, false};
    return {CV_RUN_CONTINUE, true};
}

CvStepOutcome cvInterpreterReturn(CvThread& thread, int32_t budget) {
    if (cvPopFrame(thread) != CvPopResult::Continue)
        return {CV_RUN_EXCEPTION, false};
    // The current frame is read without a null test, so CvPopResult::Continue must mean that a
    // frame is left. A frame of another kind goes to the run loop even when the budget is used up.
    if (cvFrameKind(*thread.currentFrame) != CvFrameKind::Bytecode)
        return {CV_RUN_CONTINUE, false};
    if (budget <= 0)
        return {CV_RUN_SLICE_END, false};
    return {CV_RUN_CONTINUE, true};
}

CvObject* cvInterpreterStatics(CvThread& thread, CvClass& cls, bool& needsInit) {
    needsInit = false;
    // Looked up before the initialisation test, so a class without a Class object raises its error
    // with needsInit still false, which is how the caller tells the two null results apart.
    CvObject* classObject = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(&cls)));
    if (!classObject) {
        cvRaise(thread, CvVmException::NoClassDefFoundError);
        return nullptr;
    }
    // The answer depends on the thread: by Java's rules the thread that is running a class's
    // initialiser may use its statics meanwhile.
    if (cvClassNeedsInit(cls, thread.javaThread)) {
        needsInit = true;
        return nullptr;
    }
    return classObject;
}

CvMethod* cvVirtualTarget(CvThread& thread, CvMethod& method, CvObject& receiver) {
    const CvClass* dispatch = DispatchClass(method, receiver);
    // A Methodref that resolved to an interface's method is dispatched by name and descriptor,
    // with invokeinterface's checks, or it would reach private methods of any class.
    if (method.declaringClass->isInterface())
        return InterfaceTarget(thread, method, receiver, CvVmException::AbstractMethodError);
    // Guards the table read below: with a vtableLength of 5, index 4 is the last one accepted and
    // 5 raises.
    if (method.tableIndex >= dispatch->vtableLength) {
        cvRaise(thread, CvVmException::IncompatibleClassChangeError);
        return nullptr;
    }
    return dispatch->vtable.get()[method.tableIndex].get();
}

CvMethod* cvInterfaceTarget(CvThread& thread, CvMethod& method, CvObject& receiver) {
    return InterfaceTarget(thread, method, receiver, CvVmException::IncompatibleClassChangeError);
}

CvMethod* cvSpecialTarget(CvThread& thread, CvClass& caller, CvMethod& method) {
    if (method.has(CvMethodAccess::Static)) {
        cvRaise(thread, CvVmException::IncompatibleClassChangeError);
        return nullptr;
    }
    const CvClass* owner = method.declaringClass.get();
    // With C extending B extending A, a call in C naming A's method is looked up in B's table, so
    // an override in B runs. Constructors, the caller's own methods and interface methods are
    // called exactly as named.
    const bool superCall = caller.has(CvClassAccess::Super) && owner != &caller &&
                           !owner->isInterface() && cvIsSubclassOf(caller, *owner) &&
                           !method.has(CvMethodAccess::Initializer);
    if (!superCall)
        return &method;
    const CvClass* super = cvSuperclassOf(caller);
    // The index comes from the owner's method but is used in the direct superclass's table, which
    // relies on a method keeping its index in subclasses.
    if (!super || method.tableIndex >= super->vtableLength) {
        cvRaise(thread, CvVmException::IncompatibleClassChangeError);
        return nullptr;
    }
    return super->vtable.get()[method.tableIndex].get();
}

bool cvQuickenFieldAccess(CvThread& thread, CvClass& cls, uint8_t* instruction) {
    const auto op = static_cast<CvOp>(instruction[0]);
    // The operand is big-endian: bytes 1 and 2 give index 258.
    const uint16_t index = static_cast<uint16_t>((instruction[1] << 8) | instruction[2]);
    // The entry is taken as a field record untested, so it must have been resolved before this
    // call.
    const CvField& field = *CvRef<CvField>{cls.cpEntry(index)}.get();
    const bool wantsStatic = op == CvOp::Getstatic || op == CvOp::Putstatic;
    if (field.has(CvFieldFlag::Static) != wantsStatic) {
        cvRaise(thread, CvVmException::IncompatibleClassChangeError);
        return false;
    }
    const bool stores = op == CvOp::Putfield || op == CvOp::Putstatic;
    // Only stores are restricted; any class that gets this far may read a final field.
    if (stores && field.has(CvFieldFlag::Final) && field.declaringClass.get() != &cls) {
        cvRaise(thread, CvVmException::IllegalAccessError);
        return false;
    }
    const bool twoWords = field.type() == CvType::Long || field.type() == CvType::Double;
    // Rewritten only after both checks pass, so a failing instruction keeps its slow form and is
    // checked again next time. The index bytes stay as they are.
    instruction[0] = static_cast<uint8_t>(cvQuickFormOf(op, twoWords));
    return true;
}

CvRunStatus cvClassEntryState(CvThread& thread, const CvClass& cls, uint16_t index) {
    const uint32_t entry = cls.cpEntry(index);
    if (cvCpClassIsUnresolved(entry))
        return CV_RUN_RESOLVE_CLASS;
    if (!cvCpEntryIsRecord(entry)) {
        // The first failure raised its error; every later use raises this one.
        cvRaise(thread, CvVmException::NoClassDefFoundError);
        return CV_RUN_EXCEPTION;
    }
    return CV_RUN_CONTINUE;
}

bool cvCheckInstantiable(CvThread& thread, CvClass& from, CvClass& target) {
    // The kind of class is tested before its visibility, so an abstract class that is also not
    // visible gives InstantiationError.
    if (target.form != CvClassForm::Class || target.has(CvClassAccess::Interface) ||
        target.has(CvClassAccess::Abstract)) {
        cvRaise(thread, CvVmException::InstantiationError);
        return false;
    }
    if (cvCheckClassVisibility(from, target) != CvJavaError::Done) {
        cvRaise(thread, CvVmException::IllegalAccessError);
        return false;
    }
    return true;
}

CvObject* cvInterpreterMultiArray(CvThread& thread, CvArrayClass& arrayClass, uint32_t dimensions,
                                  uint32_t* stack) {
    // The work area is a staged call's tagged slots, so that the partly built arrays in its first
    // row are roots.
    thread.freeStackTop = stack;
    if (cvReserveCallArgs(thread, 3 * dimensions) != CvStageResult::Staged) {
        cvRaise(thread, CvVmException::StackOverflowError);
        return nullptr;
    }
    uint32_t* work = thread.staged.arguments;
    // For 2 dimensions this clears six words and tags the first two as references. They must be
    // zero before the allocation, or a collection during it would follow stale words as objects.
    for (uint32_t i = 0; i < 3 * dimensions; i++) {
        work[i] = 0;
        thread.staged.tags[i] = i < dimensions ? CvSlotTag::Reference : CvSlotTag::Int;
    }
    CvObject* array = nullptr;
    const CvMultiArrayResult result = cvAllocMultiArray(
        arrayClass, dimensions, reinterpret_cast<int32_t*>(stack), work, 0, nullptr, array);
    // The staged area is given up on every result, before any exception is raised. The array then
    // hangs on the returned pointer alone, so the caller must store it before allocating again.
    thread.staged.active = 0;
    thread.staged.argumentWords = 0;
    thread.freeStackTop = stack;
    switch (result) {
    case CvMultiArrayResult::Done: return array;
    case CvMultiArrayResult::NegativeLength:
        cvRaise(thread, CvVmException::NegativeArraySizeException);
        return nullptr;
    default: cvRaise(thread, CvVmException::OutOfMemoryError); return nullptr;
    }
}

CvRunStatus cvInterpreterMonitorEnter(CvThread& thread, CvRef<CvObject> object) {
    // A private copy as the allocation's root; the operand stack is scanned by its map.
    CvRef<CvObject> held = object;
    if (!cvGetMonitor(&held)) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return CV_RUN_EXCEPTION;
    }
    // Uses the copy that served as the root, not the parameter.
    if (cvMonitorEnter(thread, *held.get()) == CvMonitorEntry::MustBlock)
        return CV_RUN_MONITOR_WAIT;
    return CV_RUN_CONTINUE;
}

bool cvInterpreterMonitorExit(CvThread& thread, CvObject& object) {
    // The ownership test comes first, so a failed exit leaves the monitor untouched.
    if (!cvThreadOwnsMonitor(thread, object)) {
        cvRaise(thread, CvVmException::IllegalMonitorStateException);
        return false;
    }
    cvMonitorExit(thread, object);
    return true;
}

bool cvPushSubroutineRecord(CvThread& thread, CvFrame& frame, uint16_t jsrPc, uint16_t returnPc) {
    const CvMethod& method = *frame.common.method;
    const int depth = cvSubroutineDepthAt(cvRefMapOf(method), cvRefMapShapeOf(method), jsrPc);
    // A subroutine left by a jump rather than by ret leaves its record behind: the depth that the
    // map recorded at this jsr says how many records are still open here.
    if (depth >= 0 && frame.subroutineCount > depth)
        frame.subroutineCount = static_cast<uint16_t>(depth);
    // For this method refMapValue serves as the number of records that the frame can hold.
    if (frame.subroutineCount >= method.refMapValue) {
        cvRaise(thread, CvVmException::VirtualMachineError);
        return false;
    }
    frame.subroutines[frame.subroutineCount++] = {returnPc, jsrPc, 0};
    return true;
}

bool cvPopSubroutineRecord(CvThread& thread, CvFrame& frame, uint32_t address) {
    // Searches from the newest record down. With records returning to 10, 20 and 30, a ret to 20
    // leaves a count of 1. When none matches, or there are none, the count is unchanged and the
    // error is raised.
    for (uint32_t i = frame.subroutineCount; i-- > 0;) {
        if (frame.subroutines[i].returnPc == address) {
            frame.subroutineCount = static_cast<uint16_t>(i);
            return true;
        }
    }
    cvRaise(thread, CvVmException::VirtualMachineError);
    return false;
}
