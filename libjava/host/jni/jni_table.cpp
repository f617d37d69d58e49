// The JNI function table and its installation.

#include "libjava/host/jni/jni_groups.h"
#include "libjava/host/jni/jni_host.h"
#include "libjava/kernel/vm/link/jni_functions.h"
#include "libjava/kernel/vm/natives/jni_refs.h"

namespace {

// The class library's two JNI natives do nothing; they are bound through JNI all the same.
void Java_java_awt_image_ColorModel_deletepData(JNIEnv*, jobject) {}
void Java_sun_awt_EmbeddedFrame_setPeer(JNIEnv*, jobject, jobject) {}

// Binds one native, identified by class, method name and descriptor, to the function that
// implements it.
struct LibraryJniFunction {
    const char* className;
    const char* methodName;
    const char* descriptor;
    CvJniFunction function;
};

// The casts only give the functions a common type to be stored in; a call must use the real
// signature again.
const LibraryJniFunction kLibraryJniFunctions[] = {
    {"java/awt/image/ColorModel", "deletepData", "()V",
     reinterpret_cast<CvJniFunction>(Java_java_awt_image_ColorModel_deletepData)},
    {"sun/awt/EmbeddedFrame", "setPeer", "(Ljava/awt/peer/ComponentPeer;)V",
     reinterpret_cast<CvJniFunction>(Java_sun_awt_EmbeddedFrame_setPeer)},
};

JNINativeInterface MakeTable() {
    // Starts zeroed, so a slot that none of the groups fills stays null.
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
    // Static because the host receives the table's address and natives use it after this function
    // returns. It is built once, on the first call.
    static const JNINativeInterface table = MakeTable();
    for (const LibraryJniFunction& native : kLibraryJniFunctions)
        cvSetLibraryJniFunction(
            cvLibraryJniNativeId(native.className, native.methodName, native.descriptor),
            native.function);
    cvSetJniHost({&table, cvJniCallBridge});
}
