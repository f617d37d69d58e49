#pragma once
// Binding the native methods of a class defined at run time.
//
// Natives of the system packages use the virtual machine's own native convention, those of every
// other class JNI. Either kind is bound by name through a static table of natives linked into the
// library; a class of the system packages that the library's own loader defines at run time also
// finds its natives by their function names in the class library's table of natives, as the
// image's classes were bound. A native that no table holds stays unbound (function 0), and
// calling it raises UnsatisfiedLinkError, until JNI RegisterNatives gives it a function.
//
// Only the library's own loader is given the library's natives: they read and write the fixed
// fields of the library's classes, and a class that an applet's loader defines under a library
// name has fields of its own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/natives/native_table.h"

/// A native of a static table: the function of (class in slash form, method, descriptor).
struct CvStaticNative {
    const char* className;
    const char* methodName;
    const char* descriptor;
    CvNativeId function;
};

/// The natives in the virtual machine's convention that classes defined at run time may bind.
std::span<const CvStaticNative> cvStaticNatives();
/// The JNI natives that classes defined at run time may bind: the class library's own.
std::span<const CvStaticNative> cvStaticJniNatives();
/// Replaces that table (a host with JNI natives of its own, or tests); an empty one brings back
/// the library's. The table must outlive its use.
void cvSetStaticJniNatives(std::span<const CvStaticNative> table);

/// Hands the binding the class library's table of natives (native_table.h), which set-up does
/// before any class is defined; until then no native is found there.
void cvSetLibraryNatives(std::span<const CvNativeEntry> table);

/// The name of a native's function in the table: "Java_", the class with '/' as '_', '_' and the
/// method, each mangled as JNI mangles native names ('_' "_1", ';' "_2", '[' "_3", any char that
/// is no ASCII letter or digit "_0" and four hex digits); an overloaded native adds "__" and its
/// mangled argument types.
std::string cvNativeFunctionName(std::string_view className, std::string_view method,
                                 std::string_view descriptor, bool overloaded);

/// True when a class of this slash-form name belongs to the system packages, whose natives use
/// the virtual machine's convention. The packages are tested as plain byte prefixes, so that
/// "java/awtx/" falls outside "java/" as "java/awt/" does.
bool cvIsSystemClass(const char* name);

/// Binds every native method of `cls` afresh from the static tables. A native of a class outside
/// the system packages becomes a JNI native and loses what RegisterNatives gave it. Answers Done.
CvJavaError cvBindNatives(CvClass& cls);

/// Binds one JNI native of `cls` from the static JNI table, leaving the others, and what
/// RegisterNatives gave them, as they are; true when it found a function.
bool cvBindJniNative(const CvClass& cls, CvMethod& method);

/// What JNI RegisterNatives hands over for one method.
struct CvNativeRegistration {
    const char* name;
    const char* signature;
    CvNativeId function;
};

/// Gives the first native method of `cls` with that name and descriptor the JNI function and
/// marks it registered; its access bits stay as they are. Done, or NoSuchMethodError when the
/// class declares no such native.
[[nodiscard]] CvJavaError cvRegisterNative(CvClass& cls, const CvNativeRegistration& record);
