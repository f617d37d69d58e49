#include "libjava/kernel/vm/natives/native_table.h"

CvNativeFunction cvNativeFunction(CvNativeId id) {
    const std::span<const CvNativeEntry> table = cvNativeTable();
    if (!id || id.index >= table.size())
        return nullptr;
    const CvNativeFunction function = table[id.index].function;
    return function ? function : cvUnwrittenNative;
}

CV_NATIVE(cvUnwrittenNative) {
    (void)receiver;
    return cvNativeRaiseError(env, CvJavaError::UnsatisfiedLinkError);
}
