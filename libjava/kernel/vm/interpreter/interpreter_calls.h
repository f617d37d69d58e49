#pragma once
// What the interpreter's loop hands out of line: calls and returns between frames, the
// resolution checks that rewrite an instruction into its quick form, and the instructions that
// allocate or lock. Each runs with the frame's state already stored (pcs on the instruction,
// operand stack pointer in the frame and as the free stack top), so that a collection started
// here scans the frame as it stands.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/exec/run_status.h"

struct CvFrame;
struct CvObject;
struct CvThread;

/// What the loop does after an out-of-line step.
struct CvStepOutcome {
    /// Returned to the run loop unless `reenter`.
    CvRunStatus status = CV_RUN_CONTINUE;
    /// Go on interpreting the thread's current frame, loading its state afresh.
    bool reenter = false;
};

/// Pushes `target`'s frame over the top `argumentWords` of the current frame's operand stack and
/// runs a native target at once. A bytecode target is entered unless the budget is used up.
CvStepOutcome cvInterpreterCall(CvThread& thread, CvMethod& target, uint32_t argumentWords,
                                int32_t budget);

/// The return of the current frame, whose result is already in the thread.
CvStepOutcome cvInterpreterReturn(CvThread& thread, int32_t budget);

/// The statics of `cls`, its Class object, when the thread may use them now; null when the class
/// must first be initialised (`needsInit`) or has no Class object (NoClassDefFoundError pending).
CvObject* cvInterpreterStatics(CvThread& thread, CvClass& cls, bool& needsInit);

/// The target of an invokevirtual of `method` on `receiver`; null with the exception pending.
CvMethod* cvVirtualTarget(CvThread& thread, CvMethod& method, CvObject& receiver);
/// The target of an invokeinterface; null with the exception pending.
CvMethod* cvInterfaceTarget(CvThread& thread, CvMethod& method, CvObject& receiver);
/// The target of an invokespecial from `caller`'s class; null with the exception pending.
CvMethod* cvSpecialTarget(CvThread& thread, CvClass& caller, CvMethod& method);

/// Checks a resolved field for the slow field instructions and rewrites `instruction` into its
/// quick form; false with the exception pending.
bool cvQuickenFieldAccess(CvThread& thread, CvClass& cls, uint8_t* instruction);

/// The class of a Class entry that `new`, anewarray, multianewarray, checkcast and instanceof may
/// use: ResolveClass when unresolved, Exception (NoClassDefFoundError) when its resolution failed.
CvRunStatus cvClassEntryState(CvThread& thread, const CvClass& cls, uint16_t index);

/// `new`'s checks of the class to instantiate; false with the exception pending.
bool cvCheckInstantiable(CvThread& thread, CvClass& from, CvClass& target);

/// multianewarray of `dimensions` counts on top of `stack` (the innermost count topmost); the
/// array, or null with the exception pending.
CvObject* cvInterpreterMultiArray(CvThread& thread, CvArrayClass& arrayClass, uint32_t dimensions,
                                  uint32_t* stack);

/// monitorenter of a non-null object: Continue, MonitorWait when the thread is queued, Exception
/// when no monitor could be made.
CvRunStatus cvInterpreterMonitorEnter(CvThread& thread, CvRef<CvObject> object);
/// monitorexit of a non-null object; false with IllegalMonitorStateException pending.
bool cvInterpreterMonitorExit(CvThread& thread, CvObject& object);

/// Appends a subroutine record for the recording jsr at `jsrPc` returning to `returnPc`, after
/// cutting the records to the depth that the reference map recorded there; false with
/// VirtualMachineError pending when the frame has no room for it.
bool cvPushSubroutineRecord(CvThread& thread, CvFrame& frame, uint16_t jsrPc, uint16_t returnPc);
/// ret to `address`: drops the record that returns there and every newer one; false with
/// VirtualMachineError pending when no record does.
bool cvPopSubroutineRecord(CvThread& thread, CvFrame& frame, uint32_t address);
