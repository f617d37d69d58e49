#include "libjava/kernel/vm/link/native_binding.h"

#include <string>
#include <string_view>

#include "libjava/kernel/vm/link/class_texts.h"

namespace {

/// A system package: names that begin with `prefix`, unless they begin with `except`.
struct SystemPackage {
    std::string_view prefix;
    std::string_view except;
};

// Tested in this order. The exceptions hold the window-system and debugging classes, whose
// natives are JNI.
constexpr SystemPackage kSystemPackages[] = {
    {"java/", "java/awt"},         {"sun/", "sun/awt"},
    {"jp/co/ombrel/lang/", {}},    {"sun/awt/gfX", {}},
    {"jp/co/ombrel/awt/wave", {}}, {"jp/co/ombrel/dbg/", "jp/co/ombrel/dbg/JNI"},
    {"jp/co/ombrel/wave", {}},     {"jp/co/ombrel/util", {}},
    {"jp/co/ombrel/ktvl", {}},     {"jp/co/ombrel/kavl", {}},
    {"jp/co/ombrel/xapplet", {}},  {"jp/co/ombrel/awt/xlume", {}},
    {"com/corvel/awt", {}},        {"com/corvel/net", {}},
    {"com/corvel/applet", {}},
};

CvNativeId FindStatic(std::span<const CvStaticNative> table, std::string_view cls,
                      std::string_view method, std::string_view descriptor) {
    for (const CvStaticNative& entry : table) {
        if (cls == entry.className && method == entry.methodName && descriptor == entry.descriptor)
            return entry.function;
    }
    return {};
}

}  // namespace

bool cvIsSystemClass(const char* name) {
    const std::string_view text{name};
    // An exception ends only its own rule: "sun/awt/gfX" is a system package after all.
    for (const SystemPackage& package : kSystemPackages) {
        if (text.starts_with(package.prefix) &&
            (package.except.empty() || !text.starts_with(package.except)))
            return true;
    }
    return false;
}

CvJavaError cvBindNatives(CvClass& cls) {
    const std::string_view name = cvClassNameText(cls);
    const bool system = cvIsSystemClass(std::string{name}.c_str());
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        CvMethod& method = methods[i];
        if (!method.has(CvMethodAccess::Native))
            continue;
        const std::string_view methodName = cvPoolText(cls, method.nameIndex);
        const std::string_view descriptor = cvPoolText(cls, method.descriptorIndex);
        method.code = FindStatic(cvStaticNatives(), name, methodName, descriptor).index;
        if (system)
            continue;
        method.access.set(CvMethodAccess::JniNative);
        method.registered = 0;
        method.jniFunction = FindStatic(cvStaticJniNatives(), name, methodName, descriptor);
    }
    return CvJavaError::Done;
}

CvJavaError cvRegisterNative(CvClass& cls, const CvNativeRegistration& record) {
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        CvMethod& method = methods[i];
        if (method.has(CvMethodAccess::Native) &&
            cvPoolText(cls, method.nameIndex) == record.name &&
            cvPoolText(cls, method.descriptorIndex) == record.signature) {
            method.jniFunction = record.function;
            method.registered = 1;
            return CvJavaError::Done;
        }
    }
    return CvJavaError::NoSuchMethodError;
}
