// The static tables of natives that classes defined at run time bind by name. The first is empty
// in this build: the natives of the class library are bound in its image, and a run-time class's
// natives come from RegisterNatives or raise UnsatisfiedLinkError. The second holds the class
// library's own JNI natives, for a library class that is defined at run time, unless the host
// installs another.

#include <vector>

#include "libjava/kernel/vm/link/jni_functions.h"
#include "libjava/kernel/vm/link/native_binding.h"

namespace {

std::vector<CvStaticNative> LibraryJniTable() {
    std::vector<CvStaticNative> table;
    uint32_t id = 1;
    for (const CvLibraryJniNative& native : cvLibraryJniNatives())
        table.push_back({native.className, native.methodName, native.descriptor, {id++}});
    return table;
}

const std::vector<CvStaticNative> kLibraryJniTable = LibraryJniTable();
std::span<const CvStaticNative> gJniTable = kLibraryJniTable;

}  // namespace

std::span<const CvStaticNative> cvStaticNatives() {
    return {};
}

std::span<const CvStaticNative> cvStaticJniNatives() {
    return gJniTable;
}

void cvSetStaticJniNatives(std::span<const CvStaticNative> table) {
    gJniTable = table.empty() ? std::span<const CvStaticNative>{kLibraryJniTable} : table;
}
