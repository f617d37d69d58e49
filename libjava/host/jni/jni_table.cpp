// The JNI function table and its installation.

#include "libjava/host/jni/jni_groups.h"
#include "libjava/host/jni/jni_host.h"
#include "libjava/kernel/vm/link/jni_functions.h"
#include "libjava/kernel/vm/natives/jni_refs.h"

namespace {

// The class library's two JNI natives do nothing; they are bound through JNI all the same.
void ColorModelDeletepData(JNIEnv*, jobject) {}
void EmbeddedFrameSetPeer(JNIEnv*, jobject, jobject) {}

struct LibraryJniFunction {
    const char* className;
    const char* methodName;
    const char* descriptor;
    CvJniFunction function;
};

const LibraryJniFunction kLibraryJniFunctions[] = {
    {"java/awt/image/ColorModel", "deletepData", "()V",
     reinterpret_cast<CvJniFunction>(ColorModelDeletepData)},
    {"sun/awt/EmbeddedFrame", "setPeer", "(Ljava/awt/peer/ComponentPeer;)V",
     reinterpret_cast<CvJniFunction>(EmbeddedFrameSetPeer)},
};

JNINativeInterface MakeTable() {
    JNINativeInterface table{};
    cvJniFillReferenceFunctions(table);
    cvJniFillObjectFunctions(table);
    cvJniFillCallFunctions(table);
    cvJniFillStringFunctions(table);
    cvJniFillArrayFunctions(table);
    cvJniFillNativeFunctions(table);
    return table;
}

}  // namespace

void cvInstallJni() {
    static const JNINativeInterface table = MakeTable();
    for (const LibraryJniFunction& native : kLibraryJniFunctions)
        cvSetLibraryJniFunction(
            cvLibraryJniNativeId(native.className, native.methodName, native.descriptor),
            native.function);
    cvSetJniHost({&table, cvJniCallBridge});
}
