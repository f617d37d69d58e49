#include "libjava/kernel/vm/link/jni_binding.h"

#include "libjava/kernel/vm/link/native_binding.h"

bool cvEnsureJniNativeBound(CvMethod& method) {
    if (!method.has(CvMethodAccess::JniNative) || method.jniFunction)
        return true;
    // A class whose natives cannot all be bound still binds those it can.
    (void)cvBindNatives(*method.declaringClass.get());
    return static_cast<bool>(method.jniFunction);
}
