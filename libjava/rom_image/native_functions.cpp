/*
 * Turns a native method's id into a function to call: the built-in table first, then the installed
 * binder, then a fallback that raises UnsatisfiedLinkError.
 */
#include "libjava/kernel/vm/natives/native_table.h"

#include <atomic>

namespace {

std::atomic<CvNativeBinder> gBinder{nullptr};

}  // namespace

void cvSetNativeBinder(CvNativeBinder binder) {
    // Pairs with the acquire load in cvNativeFunction: a thread that sees the binder also sees
    // what was written before it was set.
    gBinder.store(binder, std::memory_order_release);
}

CvNativeFunction cvNativeFunction(CvNativeId id) {
    const std::span<const CvNativeEntry> table = cvNativeTable();
    // Null means a bad id only; an id within the table that nothing implements gets
    // cvUnwrittenNative.
    if (!id || id.index >= table.size())
        return nullptr;
    if (const CvNativeFunction function = table[id.index].function)
        return function;
    const CvNativeBinder binder = gBinder.load(std::memory_order_acquire);
    const CvNativeFunction bound = binder ? binder(id) : nullptr;
    return bound ? bound : cvUnwrittenNative;
}

CV_NATIVE(cvUnwrittenNative) {
    (void)receiver;
    return cvNativeRaiseError(env, CvJavaError::UnsatisfiedLinkError);
}
