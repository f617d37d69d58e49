// The services that natives ask for, run on the virtual machine's stack where a collection may
// run: the rows of cvSyscallTable.

#include "libjava/kernel/vm/classfile/class_definition.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/loaders/loader_tables.h"
#include "libjava/kernel/vm/support/vm_messages.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Answer = CvSyscallAnswer;

// Leaves the answer in the environment's result word and its tag, which belong together: the tag
// says whether the word is a reference or a plain int, so a handler must set both at once.
Answer Give(CvNativeEnv& env, uint32_t result, CvSlotTag tag) {
    env.requestResult = result;
    env.requestResultTag = tag;
    return Answer::Done;
}

// Turns the pointer into the 32-bit offset that a slot can hold. Handlers pass null here as well,
// as NewMultiArray does when it has built no array.
Answer GiveObject(CvNativeEnv& env, const CvObject* object) {
    return Give(env, cvRefOf(object).offset, CvSlotTag::Reference);
}

// Fills the numbers in the table that have no service. It sets no result, so whatever the request
// result held before stays there.
Answer Unknown(CvNativeEnv&, CvRequestArgument) {
    cvDosMsgSink("unknown syscall ");
    return Answer::Unknown;
}

// Passes no extra roots and leaves the request result untouched, so a native has nothing to read
// back after this request.
Answer CollectGarbage(CvNativeEnv&, CvRequestArgument) {
    cvCollectGarbage(0, nullptr);
    return Answer::Done;
}

// The block's root slots go along because the allocation may collect: cvNativeNewStringFromChars
// hands over its array's word this way and reads it again afterwards.
Answer NewObject(CvNativeEnv& env, CvRequestArgument argument) {
    const CvNewObjectRequest& block = *argument.newObject;
    return GiveObject(env, cvAllocObject(block.cls, true, block.rootCount, block.rootSlots));
}

Answer NewArray(CvNativeEnv& env, CvRequestArgument argument) {
    const CvNewArrayRequest& block = *argument.newArray;
    return GiveObject(
        env, cvAllocArray(block.element, block.length, true, block.rootCount, block.rootSlots));
}

// The native reserved four words a dimension on top of its slot stack; the first row holds the
// arrays built so far, where the collector sees them as the native's references.
Answer NewMultiArray(CvNativeEnv& env, CvRequestArgument argument) {
    const CvNewMultiArrayRequest& block = *argument.newMultiArray;
    // The work area is the top of the slots in use, so slotsInUse must still count the
    // reservation. With 20 slots in use and two dimensions of four words each, the work starts at
    // slot 12.
    uint32_t* work =
        env.slots + env.slotsInUse - kMultiArrayWorkWordsPerDimension * block.dimensionCount;
    CvObject* array = nullptr;
    switch (cvAllocMultiArray(*block.arrayClass, block.dimensionCount, block.lengths, work, 0,
                              nullptr, array)) {
    case CvMultiArrayResult::Done: return GiveObject(env, array);
    case CvMultiArrayResult::NegativeLength:
        cvRaise(*env.thread, CvVmException::NegativeArraySizeException);
        return GiveObject(env, nullptr);
    // Nothing is raised here for this case; the native gets only the null reference below.
    case CvMultiArrayResult::OutOfMemory: break;
    }
    return GiveObject(env, nullptr);
}

Answer NewStringUtf(CvNativeEnv& env, CvRequestArgument argument) {
    return GiveObject(env, cvNewStringUTF(argument.text));
}

Answer SymbolString(CvNativeEnv& env, CvRequestArgument argument) {
    return GiveObject(env, cvInternSymbolString(argument.value));
}

Answer SymbolSubstring(CvNativeEnv& env, CvRequestArgument argument) {
    const CvSymbolSubstringRequest& block = *argument.symbolSubstring;
    return GiveObject(env,
                      cvNewStringFromSymbolBytes(block.symbol, block.firstByte, block.byteCount));
}

// The String argument is copied out of the frame for the interning, which may collect and would
// otherwise see the argument twice, and then written back where it has moved to.
Answer InternString(CvNativeEnv& env, CvRequestArgument argument) {
    CvFrameCommon& common = cvAsNativeFrame(*env.thread->currentFrame).common;
    // Locals run downward in memory, so argument 2 is locals[-2]. The value becomes signed before
    // it is negated, which keeps the index negative.
    uint32_t& word = common.locals[-static_cast<ptrdiff_t>(argument.value)];
    CvSlotTag& tag = common.localTags[-static_cast<ptrdiff_t>(argument.value)];
    uint32_t string = word;
    // A null String leaves before the tag is touched, and its answer is the symbol id that stands
    // for none.
    if (!string)
        return Give(env, kNoSymbol, CvSlotTag::Int);
    CvSlotTag kept = tag;
    // From here until the tag is restored the frame's word counts as an int, so this stretch must
    // have no early return, or the local would stay hidden from the collector.
    tag = CvSlotTag::Int;
    CvSymbolId symbol = cvInternString(&string);
    // The word goes back before the tag does, so that the slot is never marked as a reference
    // while it holds the String's old place.
    word = string;
    tag = kept;
    return Give(env, symbol, CvSlotTag::Int);
}

// The define request's words are the calling native's arguments, which the collector keeps.
Answer DefineClass(CvNativeEnv& env, CvRequestArgument argument) {
    return GiveObject(env, cvDefineClassFromBytes(*env.thread, *argument.defineClass));
}

Answer AddClassToLoader(CvNativeEnv& env, CvRequestArgument argument) {
    const CvAddClassRequest& block = *argument.addClass;
    // The loader is dereferenced, so the request must carry one. The answer is an int code and not
    // an object.
    const bool added = cvAddClassToLoader(*env.thread, *block.loader, block.cls);
    return Give(env, added ? kClassAdded : kClassNotAdded, CvSlotTag::Int);
}

Answer ArrayClassObject(CvNativeEnv& env, CvRequestArgument argument) {
    const CvArrayClassObjectRequest& block = *argument.arrayClassObject;
    return GiveObject(
        env, cvArrayClassObject(*env.thread, block.loader, block.element, block.dimensions));
}

Answer LoadedClassObject(CvNativeEnv& env, CvRequestArgument argument) {
    const CvLoadedClassObjectRequest& block = *argument.loadedClassObject;
    return GiveObject(env, cvLoadedClassObject(*env.thread, *block.loader, block.name));
}

// Ends the virtual machine through its answer, after writing the text that the native passed.
Answer TraceAndStop(CvNativeEnv&, CvRequestArgument argument) {
    cvDosMsgSink(argument.text);
    return Answer::StopVm;
}

}  // namespace

// A request's number is its index here, so the order of the rows is fixed: number 4 must reach
// NewArray. Numbers without a service hold Unknown rather than null, so that a call through them
// still lands on a function.
const CvSyscall cvSyscallTable[kSyscallCount] = {
    Unknown,            // 0
    Unknown,            // 1
    CollectGarbage,     // 2
    NewObject,          // 3
    NewArray,           // 4
    NewMultiArray,      // 5
    NewStringUtf,       // 6
    SymbolString,       // 7
    SymbolSubstring,    // 8
    InternString,       // 9
    DefineClass,        // 10
    Unknown,            // 11
    TraceAndStop,       // 12
    AddClassToLoader,   // 13
    ArrayClassObject,   // 14
    LoadedClassObject,  // 15
    Unknown,            // 16
};
