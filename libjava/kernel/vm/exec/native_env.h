#pragma once
// The virtual machine's own native-method interface.
//
// A native method of the class library is machine code that runs on its green thread's machine
// stack (threads/machine_stack.h), not on the virtual machine's. Whenever it needs the virtual
// machine (an allocation, a String, a class, a call into Java, a monitor) it posts a request in
// its environment and switches to the virtual machine's context (threads/context_switch.h); the
// virtual machine serves the request on its own stack, where a collection may run safely, and
// switches back with the answer. Everything that a native holds across a request must therefore
// be in its typed slots or its arguments, which the collector scans by their tags.
//
// A native is called as status = fn(env, receiver), the receiver 0 for a static method; its
// arguments stay in its frame's locals with their tags. It returns its Java value through the
// environment's result pointers, and raises an exception by storing the exception's class (or an
// object and its class) as the thread's pending exception and returning ExceptionPending.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/exec/run_status.h"
#include "libjava/kernel/vm/exec/slot_tag.h"
#include "libjava/kernel/vm/threads/context_switch.h"

struct CvFrame;
struct CvThread;
struct CvNativeEnv;
struct JNINativeInterface;
struct CvJniLocalFrame;
struct CvPrivilegedFrame;
struct CvDefineClassRequest;

/// A request code, or the status with which a native returned. The service codes from
/// CollectGarbage up index cvSyscallTable.
enum class CvNativeRequestCode : int32_t {
    /// The native returned normally, its result (if any) stored.
    Returned = 0,
    /// An exception is pending.
    ExceptionPending = -1,
    /// Call a Java method, then start the continuation function (cvNativeCallJavaThen).
    CallJavaThen = -2,
    /// The native made the thread non-runnable (sleep, wait): pop the frame, leave the thread.
    MadeNotRunnable = -3,
    /// Yield: pop the frame, give up the processor.
    Yield = -4,
    /// Stop the virtual machine.
    StopVm = -5,
    /// Call a Java method and resume the native (cvNativeCallJava).
    CallJava = -6,
    /// The Java method called with CallJava ended with an exception.
    CallJavaThrew = -7,
    /// Enter a monitor, then start the continuation (cvNativeMonitorEnterThen).
    MonitorEnterThen = -8,
    /// Enter a monitor, blocking if needed, then resume (cvNativeMonitorEnter).
    MonitorEnter = -9,
    /// A service is done: resume the native.
    ServiceDone = -10,
    /// The native gave up for good (cvNativeAbort): VirtualMachineError.
    Aborted = -11,

    CollectGarbage = 2,
    NewObject = 3,
    NewArray = 4,
    NewMultiArray = 5,
    NewStringUtf = 6,
    SymbolString = 7,
    SymbolSubstring = 8,
    InternString = 9,
    DefineClass = 10,
    /// Writes its argument to the trace sink and stops the virtual machine.
    TraceAndStop = 12,
    AddClassToLoader = 13,
    ArrayClassObject = 14,
    LoadedClassObject = 15,
};

/// A native method's function, or the continuation that replaces it.
using CvNativeFunction = CvNativeRequestCode (*)(CvNativeEnv& env, CvRef<CvObject> receiver);

// ---------------------------------------------------------------------------------------------
// Service requests

/// {class, roots}: an instance that may collect, keeping the roots alive.
struct CvNewObjectRequest {
    CvClass* cls;
    int32_t rootCount;
    uint32_t* rootSlots;
};
/// {element type, length, roots}: an array.
struct CvNewArrayRequest {
    CvTypeWord element;  ///< a primitive type code, or the element's class or array-class record
    int32_t length;
    int32_t rootCount;
    uint32_t* rootSlots;
};
/// {array class, lengths}: a multi-dimensional array, its lengths innermost first.
struct CvNewMultiArrayRequest {
    CvArrayClass* arrayClass;
    int32_t* lengths;
    uint32_t dimensionCount;
};
/// Words of the native's slot stack that a multi-dimensional array takes while it is built, for
/// each dimension.
inline constexpr uint32_t kMultiArrayWorkWordsPerDimension = 4;
/// {symbol, first byte, byte count}: a String of part of a symbol's text.
struct CvSymbolSubstringRequest {
    CvSymbolId symbol;
    uint32_t firstByte;
    uint32_t byteCount;
};
/// {loader, class}: enters a class or array class into a loader's table.
struct CvAddClassRequest {
    CvClassLoader* loader;
    CvTypeWord cls;
};
/// {loader, element, dimensions}: the Class object of an array class.
struct CvArrayClassObjectRequest {
    CvClassLoader* loader;
    CvTypeWord element;
    uint32_t dimensions;
};
/// {loader, name}: the Class object of a class in a loader's table.
struct CvLoadedClassObjectRequest {
    CvClassLoader* loader;
    CvSymbolId name;
};

/// What a request carries: one value, a text, or the block of its code.
union CvRequestArgument {
    uint32_t value;  ///< a symbol id, or an argument index
    const char* text;
    const CvNewObjectRequest* newObject;
    const CvNewArrayRequest* newArray;
    const CvNewMultiArrayRequest* newMultiArray;
    const CvSymbolSubstringRequest* symbolSubstring;
    const CvDefineClassRequest* defineClass;
    const CvAddClassRequest* addClass;
    const CvArrayClassObjectRequest* arrayClassObject;
    const CvLoadedClassObjectRequest* loadedClassObject;
};

/// What a service of cvSyscallTable answers.
enum class CvSyscallAnswer : int32_t {
    /// Done; the result is in the request result, tagged Reference for an object, Int for a
    /// symbol id.
    Done = 0,
    /// Any other answer but StopVm raises VirtualMachineError.
    Unknown = 1,
    StopVm = 2,
};

/// A service of the virtual machine, run on its own stack.
using CvSyscall = CvSyscallAnswer (*)(CvNativeEnv& env, CvRequestArgument argument);

/// The services, indexed by the positive request codes; the codes without a service (0, 1, 11,
/// 16) write "unknown syscall " to the trace sink and answer Unknown.
inline constexpr int32_t kSyscallCount = 17;
extern const CvSyscall cvSyscallTable[kSyscallCount];

// ---------------------------------------------------------------------------------------------
// The environment

/// The environment of one native call, inside its CvNativeFrame (exec/frames.h) and cleared when
/// the frame is pushed. For a JNI-bound native it is also the JNIEnv.
struct CvNativeEnv {
    /// Set only for JNI-bound natives, so that the record serves as their JNIEnv.
    const JNINativeInterface* jniFunctions;
    CvJniLocalFrame* jniLocalFrame;
    CvThread* thread;
    /// The posted request, or the status the native returned.
    CvNativeRequestCode requestCode;
    /// The thread's result tag and its two result words.
    CvSlotTag* resultTag;
    uint32_t* result;
    uint16_t slotsInUse;
    uint16_t slotCapacity;
    /// The typed slot stack, growing upwards from the Java stack's base: slot i at slots + i. A
    /// slot tagged Reference is a collector root, and its address is a local reference.
    uint32_t* slots;
    CvSlotTag* slotTags;
    /// The Java method of a call request and its argument words.
    CvMethod* callMethod;
    uint32_t callArgumentWords;
    /// The arguments of a service request.
    CvRequestArgument requestArgument;
    uint32_t requestResult;
    CvSlotTag requestResultTag;
    /// Where the native's machine frames wait while the virtual machine serves a request.
    CvMachineContext savedContext;
    /// The newest privileged-frame record of a running doPrivileged0 in this frame, else null.
    CvPrivilegedFrame* privilegedHead;
};

// ---------------------------------------------------------------------------------------------
// Arguments

/// Argument word i of the running native (0 is the receiver of an instance method).
int32_t cvNativeArg(CvNativeEnv& env, uint32_t i);
int32_t cvNativeIntArg(CvNativeEnv& env, uint32_t i);
/// The long or double whose first (high) word is argument i.
int64_t cvNativeLongArg(CvNativeEnv& env, uint32_t i);
CvSlotTag cvNativeArgTag(CvNativeEnv& env, uint32_t i);
void cvNativeSetArg(CvNativeEnv& env, uint32_t value, CvSlotTag tag, uint32_t i);

// ---------------------------------------------------------------------------------------------
// The slot stack: local references and values that must survive a collection

/// Makes room for `n` more slots; the current slot count, or -1 beyond 65535 slots or within
/// 4096 bytes of the native's frames (the caller raises StackOverflowError where it needs them).
[[nodiscard]] int32_t cvNativeReserveSlots(CvNativeEnv& env, uint32_t n);
void cvNativePushInt(CvNativeEnv& env, int32_t value);
void cvNativePushFloat(CvNativeEnv& env, uint32_t bits);
/// The slot's address serves as a local reference to the object.
CvRef<CvObject>* cvNativePushRef(CvNativeEnv& env, CvRef<CvObject> object);
void cvNativePushLong(CvNativeEnv& env, uint32_t high, uint32_t low);
void cvNativePushLongFrom(CvNativeEnv& env, const int64_t* value);
void cvNativePushDouble(CvNativeEnv& env, uint32_t low, uint32_t high);
/// Removes the top slot and answers its word.
uint32_t cvNativePop(CvNativeEnv& env);
uint32_t cvNativePopWord(CvNativeEnv& env);

// ---------------------------------------------------------------------------------------------
// Services, each a request served on the virtual machine's stack

void cvNativeCollectGarbage(CvNativeEnv& env);
/// Null, with OutOfMemoryError pending, when the heap has no room.
CvRef<CvObject> cvNativeNewObject(CvNativeEnv& env, CvClass* cls, int32_t rootCount,
                                  uint32_t* rootSlots);
CvRef<CvObject> cvNativeNewArray(CvNativeEnv& env, CvTypeWord element, int32_t length,
                                 int32_t rootCount, uint32_t* rootSlots);
/// Lengths innermost first. Null with NegativeArraySizeException, OutOfMemoryError, or
/// StackOverflowError when the slots it needs cannot be had.
CvRef<CvObject> cvNativeNewMultiArray(CvNativeEnv& env, CvArrayClass* arrayClass, int32_t* lengths,
                                      uint32_t dimensionCount);
/// A new java/lang/String of NUL-terminated modified UTF-8.
CvRef<CvObject> cvNativeNewStringUTF(CvNativeEnv& env, const char* text);
/// A symbol's interned String.
CvRef<CvObject> cvNativeSymbolString(CvNativeEnv& env, CvSymbolId symbol);
CvRef<CvObject> cvNativeSymbolSubstring(CvNativeEnv& env, CvSymbolId symbol, uint32_t firstByte,
                                        uint32_t byteCount);
/// The symbol of the String argument at `argumentIndex`, interning it; kNoSymbol with
/// OutOfMemoryError pending.
CvSymbolId cvNativeInternString(CvNativeEnv& env, uint32_t argumentIndex);
/// The new class's Class object.
CvRef<CvObject> cvNativeDefineClass(CvNativeEnv& env, const CvDefineClassRequest& request);
/// What cvNativeAddClassToLoader answers.
inline constexpr int32_t kClassNotAdded = 0;  ///< OutOfMemoryError is pending
inline constexpr int32_t kClassAdded = 1;     ///< in the table, or a class of its name already was
int32_t cvNativeAddClassToLoader(CvNativeEnv& env, CvClassLoader* loader, CvTypeWord cls);
CvRef<CvObject> cvNativeArrayClassObject(CvNativeEnv& env, CvClassLoader* loader,
                                         CvTypeWord element, uint32_t dimensions);
CvRef<CvObject> cvNativeLoadedClassObject(CvNativeEnv& env, CvClassLoader* loader, CvSymbolId name);

// ---------------------------------------------------------------------------------------------
// Calls into Java and monitors

/// Calls `method` with its arguments on top of the slot stack and resumes the native: Returned
/// with the result in the thread, or ExceptionPending.
[[nodiscard]] CvNativeRequestCode cvNativeCallJava(CvNativeEnv& env, CvMethod* method,
                                                   uint32_t argumentWords);
/// Calls `method`, abandoning the native's machine frames; when it returns (or throws, the
/// exception still pending) `continuation` starts afresh with the same slots. The native returns
/// what this answers: CallJavaThen, or ExceptionPending when the call cannot be made.
[[nodiscard]] CvNativeRequestCode cvNativeCallJavaThen(CvNativeEnv& env,
                                                       CvNativeFunction continuation,
                                                       uint32_t extraSlots, CvMethod* method,
                                                       uint32_t argumentWords);
/// Enters the object's monitor, blocking the thread if needed: Returned, or ExceptionPending
/// (no monitor could be made: OutOfMemoryError).
[[nodiscard]] CvNativeRequestCode cvNativeMonitorEnter(CvNativeEnv& env, CvRef<CvObject> object);
/// Enters the monitor and continues in `continuation` once it is owned, abandoning the native's
/// machine frames; the native returns what this answers.
[[nodiscard]] CvNativeRequestCode cvNativeMonitorEnterThen(CvNativeEnv& env, CvRef<CvObject> object,
                                                           CvNativeFunction continuation);
/// Returned, or ExceptionPending when the object has no monitor or the thread does not own it.
[[nodiscard]] CvNativeRequestCode cvNativeMonitorExit(CvNativeEnv& env, CvRef<CvObject> object);
/// Switches straight to the virtual machine, abandoning the native (JNI FatalError).
[[noreturn]] void cvNativeAbort();

// ---------------------------------------------------------------------------------------------
// Look-ups and Strings for natives, done directly

/// The slot of a field of the class or its superclasses; -1 when absent.
int32_t cvFieldSlot(CvClass* cls, const char* name, const char* descriptor);
/// The loader of the receiver of the nearest instance frame from `frame` towards the callers.
CvClassLoader* cvCallerClassLoader(CvFrame* frame);
CvClass* cvFindLoaderClassBySymbol(CvClassLoader* loader, CvSymbolId name);
CvArrayClass* cvFindLoaderArrayClass(CvClassLoader* loader, CvTypeWord element,
                                     uint32_t dimensions);
/// A new char array of the String in `stringSlot` with every `oldChar` replaced: Returned with
/// the array in `chars`, null when `oldChar` does not occur; ExceptionPending when out of memory.
[[nodiscard]] CvNativeRequestCode cvNativeReplaceChar(CvNativeEnv& env, CvRef<CvObject>* stringSlot,
                                                      uint16_t oldChar, uint16_t newChar,
                                                      CvRef<CvObject>* chars);
/// A new java/lang/String sharing `charArray`; null with OutOfMemoryError pending.
CvRef<CvObject> cvNativeNewStringFromChars(CvNativeEnv& env, CvRef<CvObject> charArray);

// ---------------------------------------------------------------------------------------------
// The invoker

/// Runs the thread's current frame, a native frame, from where its request code says.
[[nodiscard]] CvRunStatus cvInvokeNative(CvThread& thread);
/// Switches to the thread's machine stack and starts the frame's function there: below the newest
/// native of the thread that waits for a Java call (less 128 bytes, 16-aligned), else at the top.
/// False, with StackOverflowError pending, when less than kMachineStackReserveBytes would be left.
[[nodiscard]] bool cvRunNative(CvThread& thread);
/// On the machine stack: calls the frame's function, stores its status as the request code and
/// switches back to the virtual machine.
void cvStartNative(CvThread& thread);
/// The machine stack pointer of the running context.
uint8_t* cvCurrentStackPointer();
