// What a running native reads and asks for: its arguments, its slot stack, the services of the
// virtual machine, calls into Java and monitors.

#include <cstring>

#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/natives/vm_context.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

// The slot stack may not come nearer than this to the Java frames above it.
constexpr ptrdiff_t kSlotStackMarginBytes = 4096;
constexpr uint32_t kMaxSlots = 65535;
constexpr uint32_t kSlotCapacityStep = 4;
// Each slot costs its word and its tag.
constexpr ptrdiff_t kBytesPerSlot = sizeof(uint32_t) + sizeof(CvSlotTag);

ptrdiff_t Local(uint32_t i) {
    return -static_cast<ptrdiff_t>(i);
}

void Push(CvNativeEnv& env, uint32_t word, CvSlotTag tag) {
    env.slots[env.slotsInUse] = word;
    env.slotTags[env.slotsInUse] = tag;
    env.slotsInUse++;
}

uint32_t Request(CvNativeEnv& env, Code code, CvRequestArgument argument) {
    env.requestArgument = argument;
    cvPostRequest(env, code);
    env.requestResultTag = CvSlotTag::None;
    return env.requestResult;
}

CvRef<CvObject> RequestObject(CvNativeEnv& env, Code code, CvRequestArgument argument) {
    CvRef<CvObject> object{Request(env, code, argument)};
    if (!object.offset && !env.thread->pendingExceptionClass.offset)
        cvRaise(*env.thread, CvVmException::OutOfMemoryError);
    return object;
}

// Room on the Java stack, between the slot stack and the native's frame, for a call that moves
// the slots below the frame and the arguments into the callee.
bool JavaStackRoom(CvNativeEnv& env, uint32_t words) {
    CvNativeFrame& frame = cvNativeFrameOf(env);
    auto* top = reinterpret_cast<uint8_t*>(&frame);
    auto* slotsEnd =
        reinterpret_cast<uint8_t*>(env.thread->stackBase) + env.slotCapacity * kBytesPerSlot;
    return top - slotsEnd >=
           static_cast<ptrdiff_t>(words) * kBytesPerSlot + env.slotCapacity * kBytesPerSlot;
}

Code StackOverflow(CvNativeEnv& env) {
    cvRaise(*env.thread, CvVmException::StackOverflowError);
    return Code::ExceptionPending;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Arguments

int32_t cvNativeArg(CvNativeEnv& env, uint32_t i) {
    return static_cast<int32_t>(cvNativeFrameOf(env).common.locals[Local(i)]);
}

int32_t cvNativeIntArg(CvNativeEnv& env, uint32_t i) {
    return cvNativeArg(env, i);
}

int64_t cvNativeLongArg(CvNativeEnv& env, uint32_t i) {
    // Argument i holds the high word, i + 1 the low word, one little-endian value below.
    int64_t value;
    std::memcpy(&value, &cvNativeFrameOf(env).common.locals[Local(i + 1)], sizeof value);
    return value;
}

CvSlotTag cvNativeArgTag(CvNativeEnv& env, uint32_t i) {
    return cvNativeFrameOf(env).common.localTags[Local(i)];
}

void cvNativeSetArg(CvNativeEnv& env, uint32_t value, CvSlotTag tag, uint32_t i) {
    CvFrameCommon& common = cvNativeFrameOf(env).common;
    common.locals[Local(i)] = value;
    common.localTags[Local(i)] = tag;
}

// ---------------------------------------------------------------------------------------------
// The slot stack

int32_t cvNativeReserveSlots(CvNativeEnv& env, uint32_t n) {
    uint32_t count = env.slotsInUse;
    if (n < env.slotCapacity - count)
        return static_cast<int32_t>(count);
    uint64_t wanted = uint64_t{count} + n;
    uint64_t capacity = (wanted + kSlotCapacityStep - 1) / kSlotCapacityStep * kSlotCapacityStep;
    if (capacity > kMaxSlots)
        return -1;
    CvThread& thread = *env.thread;
    auto* base = reinterpret_cast<uint8_t*>(thread.stackBase);
    auto* top = reinterpret_cast<uint8_t*>(thread.freeStackTop);
    if (top - base < static_cast<ptrdiff_t>(capacity) * kBytesPerSlot + kSlotStackMarginBytes)
        return -1;
    uint32_t* slots = thread.stackBase;
    auto* tags = reinterpret_cast<CvSlotTag*>(slots + capacity);
    if (env.slotTags)
        std::memmove(tags, env.slotTags, env.slotCapacity);
    std::memset(tags + env.slotCapacity, static_cast<int>(CvSlotTag::Int),
                capacity - env.slotCapacity);
    env.slots = slots;
    env.slotTags = tags;
    env.slotCapacity = static_cast<uint16_t>(capacity);
    return static_cast<int32_t>(count);
}

void cvNativePushInt(CvNativeEnv& env, int32_t value) {
    Push(env, static_cast<uint32_t>(value), CvSlotTag::Int);
}

void cvNativePushFloat(CvNativeEnv& env, uint32_t bits) {
    Push(env, bits, CvSlotTag::Float);
}

CvRef<CvObject>* cvNativePushRef(CvNativeEnv& env, CvRef<CvObject> object) {
    Push(env, object.offset, CvSlotTag::Reference);
    return reinterpret_cast<CvRef<CvObject>*>(&env.slots[env.slotsInUse - 1]);
}

void cvNativePushLong(CvNativeEnv& env, uint32_t high, uint32_t low) {
    Push(env, high, CvSlotTag::WideFirst);
    Push(env, low, CvSlotTag::Long);
}

void cvNativePushLongFrom(CvNativeEnv& env, const int64_t* value) {
    auto bits = static_cast<uint64_t>(*value);
    cvNativePushLong(env, static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits));
}

void cvNativePushDouble(CvNativeEnv& env, uint32_t low, uint32_t high) {
    Push(env, high, CvSlotTag::WideFirst);
    Push(env, low, CvSlotTag::Double);
}

uint32_t cvNativePop(CvNativeEnv& env) {
    env.slotsInUse--;
    return env.slots[env.slotsInUse];
}

uint32_t cvNativePopWord(CvNativeEnv& env) {
    return cvNativePop(env);
}

// ---------------------------------------------------------------------------------------------
// Services

void cvNativeCollectGarbage(CvNativeEnv& env) {
    Request(env, Code::CollectGarbage, {});
}

CvRef<CvObject> cvNativeNewObject(CvNativeEnv& env, CvClass* cls, int32_t rootCount,
                                  uint32_t* rootSlots) {
    const CvNewObjectRequest block{cls, rootCount, rootSlots};
    return RequestObject(env, Code::NewObject, {.newObject = &block});
}

CvRef<CvObject> cvNativeNewArray(CvNativeEnv& env, CvTypeWord element, int32_t length,
                                 int32_t rootCount, uint32_t* rootSlots) {
    const CvNewArrayRequest block{element, length, rootCount, rootSlots};
    return RequestObject(env, Code::NewArray, {.newArray = &block});
}

CvRef<CvObject> cvNativeNewMultiArray(CvNativeEnv& env, CvArrayClass* arrayClass, int32_t* lengths,
                                      uint32_t dimensionCount) {
    const uint32_t words = kMultiArrayWorkWordsPerDimension * dimensionCount;
    if (cvNativeReserveSlots(env, words) < 0) {
        (void)StackOverflow(env);
        return {};
    }
    // The first row holds the arrays built so far: references, null until made.
    for (uint32_t i = 0; i < words; i++) {
        if (i < dimensionCount)
            (void)cvNativePushRef(env, {});
        else
            cvNativePushInt(env, 0);
    }
    const CvNewMultiArrayRequest block{arrayClass, lengths, dimensionCount};
    CvRef<CvObject> array = RequestObject(env, Code::NewMultiArray, {.newMultiArray = &block});
    env.slotsInUse = static_cast<uint16_t>(env.slotsInUse - words);
    return array;
}

CvRef<CvObject> cvNativeNewStringUTF(CvNativeEnv& env, const char* text) {
    return RequestObject(env, Code::NewStringUtf, {.text = text});
}

CvRef<CvObject> cvNativeSymbolString(CvNativeEnv& env, CvSymbolId symbol) {
    return RequestObject(env, Code::SymbolString, {.value = symbol});
}

CvRef<CvObject> cvNativeSymbolSubstring(CvNativeEnv& env, CvSymbolId symbol, uint32_t firstByte,
                                        uint32_t byteCount) {
    const CvSymbolSubstringRequest block{symbol, firstByte, byteCount};
    return RequestObject(env, Code::SymbolSubstring, {.symbolSubstring = &block});
}

CvSymbolId cvNativeInternString(CvNativeEnv& env, uint32_t argumentIndex) {
    // A String that carries its symbol needs no request.
    if (CvObject* string =
            CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, argumentIndex))}.get())
        if (CvSymbolId known = cvSymbolOfString(*string))
            return known;
    CvSymbolId symbol = Request(env, Code::InternString, {.value = argumentIndex});
    if (symbol == kNoSymbol)
        cvRaise(*env.thread, CvVmException::OutOfMemoryError);
    return symbol;
}

CvRef<CvObject> cvNativeDefineClass(CvNativeEnv& env, const CvDefineClassRequest& request) {
    return RequestObject(env, Code::DefineClass, {.defineClass = &request});
}

// ---------------------------------------------------------------------------------------------
// Calls into Java and monitors

CvNativeRequestCode cvNativeCallJava(CvNativeEnv& env, CvMethod* method, uint32_t argumentWords) {
    if (!JavaStackRoom(env, argumentWords))
        return StackOverflow(env);
    env.callMethod = method;
    env.callArgumentWords = argumentWords;
    env.thread->freeStackTop = reinterpret_cast<uint32_t*>(&cvNativeFrameOf(env));
    cvPostRequest(env, Code::CallJava);
    Code answer = env.requestCode == Code::CallJava ? Code::Returned : Code::ExceptionPending;
    env.requestCode = answer;
    return answer;
}

CvNativeRequestCode cvNativeCallJavaThen(CvNativeEnv& env, CvNativeFunction continuation,
                                         uint32_t extraSlots, CvMethod* method,
                                         uint32_t argumentWords) {
    if (!JavaStackRoom(env, extraSlots + argumentWords))
        return StackOverflow(env);
    CvNativeFrame& frame = cvNativeFrameOf(env);
    CvNativeFunction own = frame.function;
    frame.function = continuation;
    env.callMethod = method;
    env.callArgumentWords = argumentWords;
    env.thread->freeStackTop = reinterpret_cast<uint32_t*>(&frame);
    cvPostRequest(env, Code::CallJavaThen);
    // Back here only when the call could not be pushed; otherwise these frames are abandoned.
    frame.function = own;
    return Code::ExceptionPending;
}

CvNativeRequestCode cvNativeMonitorEnter(CvNativeEnv& env, CvRef<CvObject> object) {
    if (cvNativeReserveSlots(env, 1) < 0)
        return StackOverflow(env);
    (void)cvNativePushRef(env, object);
    cvPostRequest(env, Code::MonitorEnter);
    if (env.requestCode == Code::Returned)
        return Code::Returned;
    cvRaise(*env.thread, CvVmException::OutOfMemoryError);
    return Code::ExceptionPending;
}

CvNativeRequestCode cvNativeMonitorEnterThen(CvNativeEnv& env, CvRef<CvObject> object,
                                             CvNativeFunction continuation) {
    if (cvNativeReserveSlots(env, 1) < 0)
        return StackOverflow(env);
    (void)cvNativePushRef(env, object);
    cvNativeFrameOf(env).function = continuation;
    cvPostRequest(env, Code::MonitorEnterThen);
    // Never resumed: the continuation starts once the monitor is owned.
    return Code::ExceptionPending;
}

CvNativeRequestCode cvNativeMonitorExit(CvNativeEnv& env, CvRef<CvObject> object) {
    CvObject* held = object.get();
    if (!held || !cvThreadOwnsMonitor(*env.thread, *held)) {
        cvRaise(*env.thread, CvVmException::IllegalMonitorStateException);
        return Code::ExceptionPending;
    }
    cvMonitorExit(*env.thread, *held);
    return Code::Returned;
}

void cvNativeAbort() {
    CvThread* thread = cvScheduler().current;
    CvNativeEnv& env = cvAsNativeFrame(*thread->currentFrame).env;
    env.requestCode = Code::Aborted;
    cvLeaveContext(cvVmContext());
}

int32_t cvNativeAddClassToLoader(CvNativeEnv& env, CvClassLoader* loader, CvTypeWord cls) {
    const CvAddClassRequest block{loader, cls};
    return static_cast<int32_t>(Request(env, Code::AddClassToLoader, {.addClass = &block}));
}

CvRef<CvObject> cvNativeArrayClassObject(CvNativeEnv& env, CvClassLoader* loader,
                                         CvTypeWord element, uint32_t dimensions) {
    const CvArrayClassObjectRequest block{loader, element, dimensions};
    return RequestObject(env, Code::ArrayClassObject, {.arrayClassObject = &block});
}

CvRef<CvObject> cvNativeLoadedClassObject(CvNativeEnv& env, CvClassLoader* loader,
                                          CvSymbolId name) {
    const CvLoadedClassObjectRequest block{loader, name};
    // Null without an exception is an answer here: the loader knows no such class.
    return CvRef<CvObject>{Request(env, Code::LoadedClassObject, {.loadedClassObject = &block})};
}
