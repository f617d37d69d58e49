/*
 * Walks the caller chain twice, first to size a Class[] and then to fill it, so the frames must
 * stay as they are in between.
 */
#include "libjava/host/lang/class_context.h"

#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"

CvNativeRequestCode cvNativeClassContext(CvNativeEnv& env, CvFrame* first) {
    // A null `first` skips both loops and still answers an array, of length 0.
    int32_t count = 0;
    for (CvFrame* frame = first; frame; frame = frame->common.caller)
        count++;
    CvClass* classClass = cvHeapClasses().classClass;
    CvRef<CvObject> array =
        cvNativeNewArray(env, CvTypeWord::of(cvRefOf(classClass)), count, 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    int32_t i = 0;
    for (CvFrame* frame = first; frame; frame = frame->common.caller, i++) {
        const CvTypeWord cls = CvTypeWord::of(frame->common.method->declaringClass);
        // Frame 0 is the innermost, so the callers follow it.
        cvObjectWord(*array.get(), static_cast<uint32_t>(i)) =
            cvReferenceOf(cvClassObjectOfSlot(cls));
    }
    return cvNativeReturnRef(env, array);
}
