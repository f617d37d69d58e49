#pragma once
// The exceptions that the virtual machine itself raises. They are raised by class: the class is
// stored as the thread's pending exception and the object is made with its no-argument
// constructor when the exception is dispatched, so they carry no message.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

struct CvThread;

/// A class of the library that the virtual machine raises; the rows of kVmExceptionNames.
enum class CvVmException : uint8_t {
    AbstractMethodError,
    ArithmeticException,
    ArrayIndexOutOfBoundsException,
    ArrayStoreException,
    ClassCastException,
    ClassCircularityError,
    ClassFormatError,
    ClassNotFoundException,
    IllegalAccessError,
    IllegalMonitorStateException,
    IncompatibleClassChangeError,
    InstantiationError,
    InterruptedException,
    LinkageError,
    NegativeArraySizeException,
    NoClassDefFoundError,
    NoSuchFieldError,
    NoSuchMethodError,
    NullPointerException,
    OutOfMemoryError,
    StackOverflowError,
    UnsatisfiedLinkError,
    VerifyError,
    VirtualMachineError,
    Count,
};

/// The class of `exception` in the ROM loader; null while the library lacks it.
CvClass* cvVmExceptionClass(CvVmException exception);
/// Forgets the classes found, for a set-up over another library.
void cvForgetVmExceptionClasses();

/// Makes `exception` the thread's pending exception class, with no object.
void cvRaise(CvThread& thread, CvVmException exception);
