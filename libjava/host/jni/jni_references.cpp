// Global and local references, local frames, and the virtual machine as natives reach it.

#include "libjava/host/jni/jni_env.h"
#include "libjava/host/jni/jni_groups.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// Gives natives the reference functions of the JNI table, and a virtual machine handle through
// which they find their environment again. To copy a reference, the code resolves the handle to
// its object and makes a fresh entry for it, global or local. Local frames form a list from the
// innermost outwards: PushLocalFrame links a new head, PopLocalFrame frees it, and DeleteLocalRef
// searches from the head on. GetJavaVM hands out gJavaVm, which leads to kInvokeTable and so to
// GetEnv. The functions have internal linkage, so the table reaches them through
// cvJniFillReferenceFunctions.
jobject NewGlobalRef(JNIEnv* env, jobject ref) {
    // Always a new entry: each holder deletes its own.
    CvJniRef global = cvJniNewRef(cvJniGlobalRefs(), cvJniObjectRef(env, ref), true);
    return cvJniHandle(global.get());
}

void DeleteGlobalRef(JNIEnv*, jobject ref) {
    cvJniDeleteEntry(cvJniGlobalRefs(), cvJniFindEntry(cvJniGlobalRefs(), ref),
                     CvJniRefFlag::Global);
}

// A local reference is freed in whichever frame of the call holds it.
void DeleteLocalRef(JNIEnv* env, jobject ref) {
    // The search goes outwards from the current frame, so a reference made before a PushLocalFrame
    // can still be deleted after it. One that no frame holds is ignored.
    for (CvJniLocalFrame* frame = cvJniNativeEnv(env).jniLocalFrame; frame;
         frame = frame->previous) {
        if (CvJniRefEntry* entry = cvJniFindEntry(frame->firstBlock, ref)) {
            cvJniDeleteEntry(frame->firstBlock, entry, CvJniRefFlag::Local);
            return;
        }
    }
}

jobject NewLocalRef(JNIEnv* env, jobject ref) {
    return cvJniNewLocal(env, cvJniObjectRef(env, ref));
}

jboolean IsSameObject(JNIEnv* env, jobject a, jobject b) {
    if (!a && !b)
        return JNI_TRUE;
    const CvJniRefEntry* first = cvJniEntry(env, a);
    const CvJniRefEntry* second = cvJniEntry(env, b);
    // Handles to one object can differ, so the objects behind the entries are compared. A handle
    // without an entry equals nothing, not even itself.
    return first && second && first->object == second->object ? JNI_TRUE : JNI_FALSE;
}

jint EnsureLocalCapacity(JNIEnv* env, jint capacity) {
    CvJniLocalFrame* frame = cvJniNativeEnv(env).jniLocalFrame;
    // Widened to 64 bits so that a negative capacity cannot overflow the subtraction; it gives a
    // negative result and succeeds. With room for 16 and a request for 20, 4 are missing, and the
    // new block is still at least kJniBlockEntries long.
    const int64_t missing = int64_t{capacity} - cvJniChainCapacity(frame->firstBlock);
    if (missing <= 0)
        return JNI_OK;
    const auto entries = static_cast<uint32_t>(missing);
    if (!cvJniAddBlock(frame->firstBlock,
                       entries < kJniBlockEntries ? kJniBlockEntries : entries)) {
        cvJniRaiseOutOfMemory(env);
        return JNI_ERR;
    }
    return JNI_OK;
}

jint PushLocalFrame(JNIEnv* env, jint capacity) {
    const auto entries = static_cast<uint32_t>(capacity < 0 ? 0 : capacity);
    CvJniLocalFrame* frame = cvJniNewLocalFrame(entries);
    if (!frame || (entries <= kJniMaxBlockEntries && !frame->firstBlock)) {
        if (frame)
            cvFreeJniLocalFrame(frame);
        cvJniRaiseOutOfMemory(env);
        return JNI_ERR;
    }
    CvNativeEnv& native = cvJniNativeEnv(env);
    // Linked only after the checks above, so a failed push leaves the current frame as it was.
    frame->previous = native.jniLocalFrame;
    native.jniLocalFrame = frame;
    return JNI_OK;
}

// The call's base frame is the invoker's and stays: popping it answers null.
jobject PopLocalFrame(JNIEnv* env, jobject result) {
    CvNativeEnv& native = cvJniNativeEnv(env);
    if (!native.jniLocalFrame->previous)
        return nullptr;
    // Resolved before the frame goes, since the result may be an entry of that very frame. The new
    // local reference is then made with the outer frame current.
    const CvRef<CvObject> object = cvJniObjectRef(env, result);
    native.jniLocalFrame = cvFreeJniLocalFrame(native.jniLocalFrame);
    return cvJniNewLocal(env, object);
}

// A JavaVM is itself a pointer to the function table, so the handle given to natives is the
// address of this variable, which must outlive the call.
JavaVM gJavaVm = nullptr;

jint GetJavaVM(JNIEnv*, JavaVM** vm) {
    if (!vm)
        return JNI_ERR;
    gJavaVm = &cvJniInvokeTable();
    *vm = &gJavaVm;
    return JNI_OK;
}

// The environment of the JNI native that runs now, never one of a call that has ended.
jint GetEnv(JavaVM*, void** env, jint version) {
    if (!env)
        return JNI_ERR;
    *env = nullptr;
    // The version must match exactly, and it is checked before the thread, so a wrong one answers
    // JNI_EVERSION even where no native runs.
    if (version != JNI_VERSION_1_2)
        return JNI_EVERSION;
    CvThread* thread = cvScheduler().current;
    CvFrame* frame = thread ? thread->currentFrame : nullptr;
    if (!frame || cvFrameKind(*frame) != CvFrameKind::Native ||
        !frame->common.method->has(CvMethodAccess::JniNative))
        return JNI_EDETACHED;
    *env = cvJniEnvOf(cvAsNativeFrame(*frame).env);
    return JNI_OK;
}

const JNIInvokeInterface kInvokeTable = {
    .reserved0 = nullptr,
    .reserved1 = nullptr,
    .reserved2 = nullptr,
    .DestroyJavaVM = nullptr,
    .AttachCurrentThread = nullptr,
    .DetachCurrentThread = nullptr,
    .GetEnv = GetEnv,
};

}  // namespace

const JNIInvokeInterface& cvJniInvokeTable() {
    return kInvokeTable;
}

void cvJniFillReferenceFunctions(JNINativeInterface& table) {
    table.NewGlobalRef = NewGlobalRef;
    table.DeleteGlobalRef = DeleteGlobalRef;
    table.DeleteLocalRef = DeleteLocalRef;
    table.NewLocalRef = NewLocalRef;
    table.IsSameObject = IsSameObject;
    table.EnsureLocalCapacity = EnsureLocalCapacity;
    table.PushLocalFrame = PushLocalFrame;
    table.PopLocalFrame = PopLocalFrame;
    table.GetJavaVM = GetJavaVM;
}
