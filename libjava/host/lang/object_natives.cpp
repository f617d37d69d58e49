// The natives of java/lang/Object and the identity hash of java/lang/System.

#include <cstring>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/wake_time.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uint32_t kReceiver = 0;
// Selects the header bits below the hash, which must survive when a hash is stored.
constexpr uint32_t kHeaderLowBits = (1u << kHeaderHashShift) - 1;

// The identity hashes' generator: one state for all objects, a linear congruence of 32 bits.
constexpr uint32_t kHashMultiplier = 1103515245;
constexpr uint32_t kHashIncrement = 12345;
// Starts at 1 and advances modulo 2^32, so the first step gives 1103515245 + 12345 = 1103527590.
uint32_t gHashState = 1;

// Gives the object its hash on first request and keeps it in the header, so it does not depend on
// an address that can change when the heap moves objects. A hash field of 0 means that none has
// been given yet; the loop therefore draws again if the bits that fit happen to be all 0, and the
// result is never 0.
uint32_t IdentityHash(CvObject& object) {
    while ((object.header >> kHeaderHashShift) == 0) {
        gHashState = gHashState * kHashMultiplier + kHashIncrement;
        // The left shift drops the state's top bits, so the hash is made of its low ones.
        object.header = (object.header & kHeaderLowBits) | (gHashState << kHeaderHashShift);
    }
    return object.header >> kHeaderHashShift;
}

// Finishes a clone with a shallow copy: references in the fields or elements are copied as words,
// so both objects share what they point to. An empty `copy` means that the allocation failed, and
// its exception is passed on.
CvNativeRequestCode CopyWords(CvNativeEnv& env, CvRef<CvObject> copy, CvObject& original) {
    if (!copy)
        return CvNativeRequestCode::ExceptionPending;
    // Only the words after the header are copied. The copy keeps the header its allocation gave
    // it, so it does not take over the original's identity hash.
    std::memcpy(copy->data(), original.data(),
                size_t{copy->sizeWords - kObjectHeaderWords} * sizeof(uint32_t));
    return cvNativeReturnRef(env, copy);
}

CvNativeRequestCode Clone(CvNativeEnv& env) {
    // The allocation may move the receiver: it is handed over in a copy of its own, and read
    // again from the argument afterwards.
    CvObject& receiver = *cvNativeObjectArg(env, kReceiver);
    // Passed to the allocation below as its single root, which keeps the receiver alive while the
    // new object is made.
    uint32_t root = cvReferenceOf(&receiver);
    switch (receiver.kind()) {
    case CvBlockKind::Instance: {
        CvClass* cls = receiver.classOrElement.asClass().get();
        CvClass* cloneable = cvLibraryClass("java/lang/Cloneable");
        // Only instances need this test, since every Java array is cloneable. A failed lookup of
        // either class also ends in CloneNotSupportedException.
        if (!cls || !cloneable || !cvCheckInstanceOf(&receiver, CvTypeWord::of(cvRefOf(cloneable))))
            return cvNativeThrow(env, CvLibraryException::CloneNotSupportedException);
        CvRef<CvObject> copy = cvNativeNewObject(env, cls, 1, &root);
        // `receiver` may refer to the old place by now, so the source is fetched again from the
        // argument.
        return CopyWords(env, copy, *cvNativeObjectArg(env, kReceiver));
    }
    case CvBlockKind::Array: {
        // For an array, lengthOrLink is the element count, so the copy has the same element type
        // and length.
        CvRef<CvObject> copy =
            cvNativeNewArray(env, receiver.classOrElement, receiver.lengthOrLink, 1, &root);
        return CopyWords(env, copy, *cvNativeObjectArg(env, kReceiver));
    }
    default: return cvNativeThrow(env, CvLibraryException::CloneNotSupportedException);
    }
}

// The test that notify, notifyAll and wait share: Java requires the calling thread to hold the
// object's monitor, or IllegalMonitorStateException is raised.
bool OwnsMonitor(CvNativeEnv& env, CvObject& object) {
    return cvThreadOwnsMonitor(*env.thread, object);
}

}  // namespace

CV_NATIVE(Java_java_lang_Object_clone) {
    return Clone(env);
}

CV_NATIVE(Java_java_lang_Object_getClass) {
    CvObject& object = *cvNativeObjectArg(env, kReceiver);
    if (object.kind() == CvBlockKind::Array) {
        const CvArrayShape shape = cvArrayShapeOf(object);
        // An array's class object is asked for by element, dimensions and loader; the loader is
        // the calling code's, or the ROM loader if it has none.
        CvClassLoader* loader = cvCallerClassLoader(env.thread->currentFrame->common.caller);
        CvRef<CvObject> classObject = cvNativeArrayClassObject(env, loader ? loader : cvRomLoader(),
                                                               shape.element, shape.dimensions);
        // A failure here has already left its exception pending, while the null from
        // cvClassObjectOfSlot below has to be raised as OutOfMemoryError.
        return classObject ? cvNativeReturnRef(env, classObject)
                           : CvNativeRequestCode::ExceptionPending;
    }
    CvObject* classObject = cvClassObjectOfSlot(object.classOrElement);
    if (!classObject)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    return cvNativeReturnObject(env, classObject);
}

CV_NATIVE(Java_java_lang_Object_notify) {
    CvObject& object = *cvNativeObjectArg(env, kReceiver);
    if (!OwnsMonitor(env, object))
        return cvNativeThrow(env, CvVmException::IllegalMonitorStateException);
    cvMonitorNotify(object);
    // A void method has no result to store, so the code is answered directly.
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_Object_notifyAll) {
    CvObject& object = *cvNativeObjectArg(env, kReceiver);
    if (!OwnsMonitor(env, object))
        return cvNativeThrow(env, CvVmException::IllegalMonitorStateException);
    cvMonitorNotifyAll(object);
    return CvNativeRequestCode::Returned;
}

// Arguments: receiver, milliseconds (two words), nanoseconds. An interrupt that came while the
// thread ran is raised here, before any waiting, or a thread told to stop would wait for ever.
CV_NATIVE(Java_java_lang_Object_wait) {
    const int64_t millis = cvNativeLongArg(env, 1);
    const int32_t nanos = cvNativeIntArg(env, 3);
    CvWakeTime wake{};
    // The times are checked before the monitor, so bad arguments raise IllegalArgumentException
    // even when the thread does not own it.
    if (!cvWakeTimeOf(millis, nanos, wake))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    CvObject& object = *cvNativeObjectArg(env, kReceiver);
    if (!OwnsMonitor(env, object))
        return cvNativeThrow(env, CvVmException::IllegalMonitorStateException);
    if (cvTestInterrupted(*env.thread, true))
        return cvNativeThrow(env, CvVmException::InterruptedException);
    // Both zero: no time-out at all.
    if (millis == 0 && nanos == 0)
        wake = {};
    // Waiting means that the thread is now parked, and MadeNotRunnable reports that in place of a
    // normal return; any other answer ends the call at once.
    if (cvMonitorWait(*env.thread, object, wake.high, wake.low) == CvMonitorWaitResult::Waiting)
        return CvNativeRequestCode::MadeNotRunnable;
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_System_identityHashCode) {
    CvObject* object = cvNativeObjectArg(env, 0);
    // Null gives 0, which no object shares because IdentityHash does not return it.
    return cvNativeReturnInt(env, object ? static_cast<int32_t>(IdentityHash(*object)) : 0);
}
