/*
 * Keeps one process-wide table of JNI functions and hands out one-based ids into it, so index 0
 * can stand for no function. The library's natives own the first slots and are set by id; any
 * other function is appended behind them on its first request and found again by a linear search.
 */
#include "libjava/kernel/vm/link/jni_functions.h"

#include <array>
#include <string_view>

namespace {

constexpr CvLibraryJniNative kLibraryJniNatives[] = {
    {"java/awt/image/ColorModel", "deletepData", "()V"},
    {"sun/awt/EmbeddedFrame", "setPeer", "(Ljava/awt/peer/ComponentPeer;)V"},
};
constexpr uint32_t kLibraryJniNativeCount = std::size(kLibraryJniNatives);

/// Functions that RegisterNatives may enter over the life of the process, the library's included.
constexpr uint32_t kMaxJniFunctions = 4096;

struct Registry {
    std::array<CvJniFunction, kMaxJniFunctions> functions{};
    // Starts behind the library's slots, so an appended function never takes a library id, even
    // while those slots are still null.
    uint32_t count = kLibraryJniNativeCount;
};
Registry gRegistry;

}  // namespace

std::span<const CvLibraryJniNative> cvLibraryJniNatives() {
    return kLibraryJniNatives;
}

CvNativeId cvLibraryJniNativeId(std::string_view className, std::string_view methodName,
                                std::string_view descriptor) {
    for (uint32_t i = 0; i < kLibraryJniNativeCount; i++) {
        const CvLibraryJniNative& native = kLibraryJniNatives[i];
        if (className == native.className && methodName == native.methodName &&
            descriptor == native.descriptor)
            return {i + 1};
    }
    return {};
}

void cvSetLibraryJniFunction(CvNativeId id, CvJniFunction function) {
    if (id.index >= 1 && id.index <= kLibraryJniNativeCount)
        gRegistry.functions[id.index - 1] = function;
}

CvNativeId cvJniFunctionId(CvJniFunction function) {
    if (!function)
        return {};
    for (uint32_t i = 0; i < gRegistry.count; i++) {
        if (gRegistry.functions[i] == function)
            return {i + 1};
    }
    if (gRegistry.count == kMaxJniFunctions)
        return {};
    gRegistry.functions[gRegistry.count++] = function;
    // The count is already raised here, so it equals the new one-based id: with two library
    // natives, the first appended function goes into slot 2 and gets id 3.
    return {gRegistry.count};
}

CvJniFunction cvJniFunctionOf(CvNativeId id) {
    if (id.index < 1 || id.index > gRegistry.count)
        return nullptr;
    return gRegistry.functions[id.index - 1];
}
