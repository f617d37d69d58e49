// The static tables of natives that classes defined at run time bind by name. Both are empty in
// this build: the natives of the class library are bound in its image, and a run-time class's
// natives come from RegisterNatives or raise UnsatisfiedLinkError.

#include "libjava/kernel/vm/link/native_binding.h"

std::span<const CvStaticNative> cvStaticNatives() {
    return {};
}

std::span<const CvStaticNative> cvStaticJniNatives() {
    return {};
}
