#include "libjava/kernel/vm/link/jni_binding.h"

#include "libjava/kernel/vm/link/native_binding.h"

bool cvEnsureJniNativeBound(CvMethod& method) {
    if (!method.has(CvMethodAccess::JniNative) || method.jniFunction)
        return true;
    // Only this method: its class's other natives keep what RegisterNatives gave them.
    return cvBindJniNative(*method.declaringClass.get(), method);
}
