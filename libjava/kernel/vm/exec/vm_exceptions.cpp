#include "libjava/kernel/vm/exec/vm_exceptions.h"

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr auto kExceptionCount = static_cast<size_t>(CvVmException::Count);

// In the order of CvVmException.
constexpr const char* kVmExceptionNames[kExceptionCount] = {
    "java/lang/AbstractMethodError",
    "java/lang/ArithmeticException",
    "java/lang/ArrayIndexOutOfBoundsException",
    "java/lang/ArrayStoreException",
    "java/lang/ClassCastException",
    "java/lang/ClassCircularityError",
    "java/lang/ClassFormatError",
    "java/lang/ClassNotFoundException",
    "java/lang/IllegalAccessError",
    "java/lang/IllegalMonitorStateException",
    "java/lang/IncompatibleClassChangeError",
    "java/lang/InstantiationError",
    "java/lang/InterruptedException",
    "java/lang/LinkageError",
    "java/lang/NegativeArraySizeException",
    "java/lang/NoClassDefFoundError",
    "java/lang/NoSuchFieldError",
    "java/lang/NoSuchMethodError",
    "java/lang/NullPointerException",
    "java/lang/OutOfMemoryError",
    "java/lang/StackOverflowError",
    "java/lang/UnsatisfiedLinkError",
    "java/lang/VerifyError",
    "java/lang/VirtualMachineError",
};

CvClass* gFound[kExceptionCount];

}  // namespace

CvClass* cvVmExceptionClass(CvVmException exception) {
    auto row = static_cast<size_t>(exception);
    if (row >= kExceptionCount)
        return nullptr;
    if (!gFound[row])
        gFound[row] = cvFindClassByName(*cvRomLoader(), kVmExceptionNames[row]);
    return gFound[row];
}

void cvForgetVmExceptionClasses() {
    for (CvClass*& found : gFound)
        found = nullptr;
}

void cvRaise(CvThread& thread, CvVmException exception) {
    thread.pendingException = {};
    thread.pendingExceptionClass = cvRefOf(cvVmExceptionClass(exception));
}
