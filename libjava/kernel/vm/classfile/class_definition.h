#pragma once
// Defining a class from class-file bytes at run time, the service behind ClassLoader.defineClass0
// and defineClass1 (the native interface's request DefineClass): parses the bytes into a new
// record of the loader, lays out its statics and makes its Class object, whose monitor the
// defining thread then holds until the linking natives finish the definition.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

struct CvThread;

/// A class file that a native lends to ClassLoader.defineClass1 under a handle of kind
/// NativeClassBytes, for the length of one call.
struct CvNativeClassBytes {
    const uint8_t* bytes;
    uint32_t length;
};

/// What a define request carries. The object words are slots that the collector keeps up to date
/// (the calling native's arguments); they are read again after every step that may collect.
struct CvDefineClassRequest {
    /// The java/lang/ClassLoader that defines the class.
    CvRef<CvObject>* loader;
    /// The name String that the loader asked for, or a slot holding null; null for none.
    CvRef<CvObject>* name;
    /// The byte-array form: the array and the range of the class file in it.
    CvRef<CvObject>* bytes;
    int32_t offset;
    int32_t length;
    /// The buffer form, used when `bytes` is null: the class file in native memory.
    const uint8_t* buffer;
    uint32_t bufferLength;
};

/// Defines the class. Answers its Class object in "init" state BeingDefined with its monitor
/// entered by `thread`; or null with the exception pending in `thread`: NullPointerException
/// (no array), IndexOutOfBoundsException (a range outside the array), the parse's error
/// (ClassFormatError, OutOfMemoryError, VerifyError, NoClassDefFoundError), LinkageError (a
/// name that the loader has already defined), or OutOfMemoryError. Nothing stays behind after a
/// failure.
[[nodiscard]] CvObject* cvDefineClassFromBytes(CvThread& thread,
                                               const CvDefineClassRequest& request);
