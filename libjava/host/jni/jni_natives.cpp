// Native registration and monitors.

#include "libjava/host/jni/jni_env.h"
#include "libjava/host/jni/jni_groups.h"
#include "libjava/kernel/vm/link/jni_functions.h"
#include "libjava/kernel/vm/link/native_binding.h"
#include "libjava/kernel/vm/threads/monitor.h"

namespace {

// The natives of the class library's image are bound in the image, which is never written: a
// class of its own names no native that registration could bind.
bool IsImageClass(const CvClass& cls) {
    return !cls.has(CvClassAccess::RunTimeRecord);
}

jint RegisterNatives(JNIEnv* env, jclass cls, const JNINativeMethod* methods, jint count) {
    CvClass* named = cvJniOrdinaryClass(env, cls);
    if (!named || count < 1 || !methods)
        return JNI_OK;
    if (IsImageClass(*named)) {
        cvJniRaise(env, CvVmException::NoSuchMethodError);
        return JNI_ERR;
    }
    for (jint i = 0; i < count; i++) {
        const JNINativeMethod& record = methods[i];
        // A JNI native's address comes as a data pointer, as the interface passes it.
        const CvNativeId function = cvJniFunctionId(reinterpret_cast<CvJniFunction>(record.fnPtr));
        if (!record.name || !record.signature || !function ||
            cvRegisterNative(*named, {record.name, record.signature, function}) !=
                CvJavaError::Done) {
            cvJniRaise(env, CvVmException::NoSuchMethodError);
            return JNI_ERR;
        }
    }
    return JNI_OK;
}

jint UnregisterNatives(JNIEnv* env, jclass cls) {
    if (CvClass* named = cvJniOrdinaryClass(env, cls); named && !IsImageClass(*named))
        (void)cvBindNatives(*named);
    return JNI_OK;
}

jint MonitorEnter(JNIEnv* env, jobject object) {
    const CvRef<CvObject> held = cvJniObjectRef(env, object);
    if (!held)
        return JNI_ERR;
    return cvNativeMonitorEnter(cvJniNativeEnv(env), held) == CvNativeRequestCode::Returned
               ? JNI_OK
               : JNI_ERR;
}

// Leaving a monitor that the thread does not own answers -1 and raises nothing.
jint MonitorExit(JNIEnv* env, jobject object) {
    CvObject* held = cvJniObject(env, object);
    CvNativeEnv& native = cvJniNativeEnv(env);
    if (!held || !cvThreadOwnsMonitor(*native.thread, *held))
        return JNI_ERR;
    return cvNativeMonitorExit(native, cvRefOf(held)) == CvNativeRequestCode::Returned ? JNI_OK
                                                                                       : JNI_ERR;
}

}  // namespace

void cvJniFillNativeFunctions(JNINativeInterface& table) {
    table.RegisterNatives = RegisterNatives;
    table.UnregisterNatives = UnregisterNatives;
    table.MonitorEnter = MonitorEnter;
    table.MonitorExit = MonitorExit;
}
